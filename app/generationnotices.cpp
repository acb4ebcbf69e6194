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
