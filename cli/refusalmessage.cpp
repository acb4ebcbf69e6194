#include "cli/refusalmessage.h"

namespace {

struct Wording {
    QString reason;
    QString notice;
};

Wording wordingOf(GenerationRefusal refusal) {
    switch (refusal) {
    case GenerationRefusal::CustomSetInAscii:
        return {QStringLiteral("a custom set (--text, --text-file) needs an encoding other "
                               "than ASCII"),
                QStringLiteral("Cod. ASCII invalida!")};
    case GenerationRefusal::CellTooLarge:
        return {QStringLiteral("a cell side of 256 does not fit the file's header; use at most "
                               "255"),
                QStringLiteral("Tamanho maximo da celula: 255!")};
    case GenerationRefusal::OffsetsBeyondFormat:
        return {QStringLiteral("the glyphs would need file offsets beyond 28 bits; use a smaller "
                               "cell or repertoire"),
                QStringLiteral("Arquivo grande demais para o formato!")};
    case GenerationRefusal::None:
        break;
    }
    return {QStringLiteral("the font file cannot be generated"), QString()};
}

} // namespace

QString refusalMessage(GenerationRefusal refusal) {
    const Wording wording = wordingOf(refusal);
    if (wording.notice.isEmpty())
        return wording.reason;
    return QStringLiteral("%1 (%2)").arg(wording.reason, wording.notice);
}
