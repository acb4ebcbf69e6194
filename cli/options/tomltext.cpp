/*
 * Writes text as TOML strings and keys that a TOML parser reads back.
 */
#include "cli/options/tomltext.h"

#include <QRegularExpression>

QString tomlString(const QString &text) {
    QString out = QStringLiteral("\"");
    for (const QChar c : text) {
        if (c == QLatin1Char('"') || c == QLatin1Char('\\'))
            out += QLatin1Char('\\') + QString(c);
        else if (c.unicode() < 0x20 || c.unicode() == 0x7F || c.unicode() == 0xFEFF)
            out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return out + QLatin1Char('"');
}

QString tomlKey(const QString &name) {
    // An empty name does not match, so it is written as "".
    static const QRegularExpression bare(QStringLiteral("^[A-Za-z0-9_-]+$"));
    return bare.match(name).hasMatch() ? name : tomlString(name);
}
