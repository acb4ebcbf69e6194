#include "cli/positionalfile.h"

QString takeFontFileArgument(const QStringList &positional, QString &path) {
    if (positional.isEmpty())
        return QStringLiteral("no font file given");
    if (positional.size() > 1)
        return QStringLiteral("unexpected argument '%1'").arg(positional.at(1));
    path = positional.first();
    return QString();
}
