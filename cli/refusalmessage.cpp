#include "cli/refusalmessage.h"

#include <QHash>

namespace {

const QHash<QString, QString> &englishReasons() {
    static const QHash<QString, QString> reasons = {
        {QStringLiteral("Cod. ASCII invalida!"),
         QStringLiteral("a custom set (--text, --text-file) needs an encoding other than ASCII")},
        {QStringLiteral("Tamanho maximo da celula: 255!"),
         QStringLiteral("a cell side of 256 does not fit the file's header; use at most 255")},
        {QStringLiteral("Arquivo grande demais para o formato!"),
         QStringLiteral("the glyphs would need file offsets beyond 28 bits; use a smaller cell "
                        "or repertoire")},
    };
    return reasons;
}

} // namespace

QString refusalMessage(const QString &notice) {
    const QString reason =
        englishReasons().value(notice, QStringLiteral("the font file cannot be generated"));
    return QStringLiteral("%1 (%2)").arg(reason, notice);
}
