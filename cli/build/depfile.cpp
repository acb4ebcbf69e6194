/*
 * Builds the text of a Make rule without a recipe, passing each target and prerequisite through
 * one escaping helper.
 */
#include "cli/build/depfile.h"

namespace {

QString escaped(QString path) {
    path.replace(QLatin1Char('$'), QStringLiteral("$$"));
    path.replace(QLatin1Char('#'), QStringLiteral("\\#"));
    path.replace(QLatin1Char(' '), QStringLiteral("\\ "));
    return path;
}

} // namespace

QByteArray depfileText(const QStringList &targets, const QStringList &prerequisites) {
    QStringList escapedTargets;
    for (const QString &target : targets)
        escapedTargets << escaped(target);
    QString text = escapedTargets.join(QLatin1Char(' ')) + QLatin1Char(':');
    // With no prerequisites the text ends after the colon.
    for (const QString &prerequisite : prerequisites)
        text += QStringLiteral(" \\\n  ") + escaped(prerequisite);
    return (text + QLatin1Char('\n')).toUtf8();
}
