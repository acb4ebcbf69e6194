#include "fontfile/notices.h"

#include <QtGlobal>

namespace {

struct NoticeText {
    NoticeId id;
    const char *text;
};

constexpr NoticeText kNotices[] = {
    {NoticeId::Generated, "Gerado!"},
    {NoticeId::Saved, "Salvo com suces"},
    {NoticeId::CustomSetInAscii, "Cod. ASCII invalida!"},
    {NoticeId::CellTooLarge, "Tamanho maximo da celula: 255!"},
    {NoticeId::FileTooLarge, "Arquivo grande demais para o formato!"},
    {NoticeId::Cancelled, "Geracao cancelada!"},
    {NoticeId::WriteFailed, "Erro ao gravar o arquivo!"},
    {NoticeId::OutOfMemory, "Memoria insuficiente!"},
    {NoticeId::RenderFailed, "Erro ao desenhar os glifos!"},
    {NoticeId::NothingToFit, "Nenhum caractere a ajustar!"},
    {NoticeId::NoSizeFits, "Nenhum tamanho cabe na celula!"},
    {NoticeId::FitCancelled, "Ajuste cancelado!"},
    {NoticeId::DistinctCharactersOnly, "Texto longo: so os caracteres distintos!"},
};

} // namespace

QString noticeText(NoticeId notice) {
    for (const NoticeText &entry : kNotices) {
        if (entry.id == notice)
            return QString::fromLatin1(entry.text);
    }
    return QString();
}

QString refusalNotice(GenerationRefusal refusal) {
    switch (refusal) {
    case GenerationRefusal::CustomSetInAscii:
        return noticeText(NoticeId::CustomSetInAscii);
    case GenerationRefusal::CellTooLarge:
        return noticeText(NoticeId::CellTooLarge);
    case GenerationRefusal::OffsetsBeyondFormat:
        return noticeText(NoticeId::FileTooLarge);
    case GenerationRefusal::None:
        break;
    }
    return QString();
}
