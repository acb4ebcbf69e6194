#include "fontfile/notices.h"

#include "format/fontformat.h"
#include "text/textfile.h"

#include <QCoreApplication>

namespace {

struct NoticeText {
    NoticeId id;
    const char *text;
};

constexpr NoticeText kNotices[] = {
    {NoticeId::Generated, QT_TRANSLATE_NOOP("Notices", "Gerado!")},
    {NoticeId::Saved, QT_TRANSLATE_NOOP("Notices", "Salvo com suces")},
    {NoticeId::CustomSetInAscii, QT_TRANSLATE_NOOP("Notices", "Cod. ASCII invalida!")},
    {NoticeId::CellTooLarge, QT_TRANSLATE_NOOP("Notices", "Tamanho maximo da celula: 255!")},
    {NoticeId::FileTooLarge, QT_TRANSLATE_NOOP("Notices", "Arquivo grande demais para o formato!")},
    {NoticeId::Cancelled, QT_TRANSLATE_NOOP("Notices", "Geracao cancelada!")},
    {NoticeId::WriteFailed, QT_TRANSLATE_NOOP("Notices", "Erro ao gravar o arquivo!")},
    {NoticeId::ReadFailed, QT_TRANSLATE_NOOP("Notices", "Erro ao ler o arquivo!")},
    {NoticeId::OutOfMemory, QT_TRANSLATE_NOOP("Notices", "Memoria insuficiente!")},
    {NoticeId::RenderFailed, QT_TRANSLATE_NOOP("Notices", "Erro ao desenhar os glifos!")},
    {NoticeId::NothingToFit, QT_TRANSLATE_NOOP("Notices", "Nenhum caractere a ajustar!")},
    {NoticeId::NoSizeFits, QT_TRANSLATE_NOOP("Notices", "Nenhum tamanho cabe na celula!")},
    {NoticeId::FitCancelled, QT_TRANSLATE_NOOP("Notices", "Ajuste cancelado!")},
    {NoticeId::DistinctCharactersOnly,
     QT_TRANSLATE_NOOP("Notices", "Texto longo: so os caracteres distintos!")},
    {NoticeId::TextWithZeroByte, QT_TRANSLATE_NOOP("Notices", "Arquivo com byte nulo!")},
};

QString translated(const char *text) {
    return QCoreApplication::translate("Notices", text);
}

} // namespace

QString noticeText(NoticeId notice) {
    for (const NoticeText &entry : kNotices) {
        if (entry.id == notice)
            return translated(entry.text);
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

QString refusalDetails(GenerationRefusal refusal) {
    switch (refusal) {
    case GenerationRefusal::CustomSetInAscii:
        return translated(QT_TRANSLATE_NOOP("Notices",
                                            "Um arquivo ASCII nao guarda um conjunto custom: "
                                            "escolha GB2312, GBK, SJIS ou UNICODE."));
    case GenerationRefusal::CellTooLarge:
        return translated(
                   QT_TRANSLATE_NOOP("Notices", "O formato guarda celulas de ate %1 x %1 pixels."))
            .arg(FontFormat::kLargestCellSide);
    case GenerationRefusal::OffsetsBeyondFormat:
        return translated(QT_TRANSLATE_NOOP("Notices",
                                            "Os glifos passariam do limite de %1 MiB de "
                                            "enderecos do formato: use uma celula menor ou "
                                            "menos caracteres."))
            .arg(FontFormat::kOffsetLimit / (1024 * 1024));
    case GenerationRefusal::None:
        break;
    }
    return QString();
}

QString textFileReadDetails(bool tooLarge, const QString &systemReason) {
    if (!tooLarge)
        return systemReason;
    return translated(QT_TRANSLATE_NOOP("Notices",
                                        "O arquivo tem mais de %1 MiB: grande demais para um "
                                        "conjunto custom."))
        .arg(kLargestTextFileBytes / (1024 * 1024));
}

QString zeroByteDetails(qint64 firstZeroByte, bool cutThere) {
    const char *const details =
        cutThere ? QT_TRANSLATE_NOOP("Notices",
                                     "O arquivo tem um byte nulo na posicao %1 (contando do 0). "
                                     "Lido como UTF-8, o texto termina nele: o resto do arquivo "
                                     "fica de fora. Um arquivo de texto nao tem bytes nulos: "
                                     "confira se e o arquivo certo.")
                 : QT_TRANSLATE_NOOP("Notices",
                                     "O arquivo tem um byte nulo na posicao %1 (contando do 0). "
                                     "Lido como GBK, cada byte nulo fica no texto como o "
                                     "caractere U+0000. Um arquivo de texto nao tem bytes nulos: "
                                     "confira se e o arquivo certo.");
    return translated(details).arg(firstZeroByte);
}
