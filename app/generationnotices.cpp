#include "app/generationnotices.h"

QString noticeFor(GenerationRefusal refusal) {
    switch (refusal) {
    case GenerationRefusal::CustomSetInAscii:
        return QStringLiteral("Cod. ASCII invalida!");
    case GenerationRefusal::CellTooLarge:
        return QStringLiteral("Tamanho maximo da celula: 255!");
    case GenerationRefusal::OffsetsBeyondFormat:
        return QStringLiteral("Arquivo grande demais para o formato!");
    case GenerationRefusal::None:
        break;
    }
    return QString();
}

QString noticeFor(const GenerationResult &result) {
    switch (result.status) {
    case GenerationStatus::Generated:
        return QStringLiteral("Gerado!");
    case GenerationStatus::Refused:
        return noticeFor(result.refusal);
    case GenerationStatus::Cancelled:
        return QStringLiteral("Geracao cancelada!");
    case GenerationStatus::WriteFailed:
        return QStringLiteral("Erro ao gravar o arquivo!");
    case GenerationStatus::OutOfMemory:
        return QStringLiteral("Memoria insuficiente!");
    case GenerationStatus::RenderFailed:
        return QStringLiteral("Erro ao desenhar os glifos!");
    }
    return QString();
}
