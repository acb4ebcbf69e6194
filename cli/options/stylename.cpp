/*
 * Matches a typed style against the family's styles and returns the first name in the matching
 * style's list. An exact first name wins at once; otherwise all names are compared in squeezed
 * form, and just one style may match.
 */
#include "cli/options/stylename.h"

#include "cli/command/closestname.h"
#include "render/fontnames.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

// "Extra-Bold", "extra_bold" and "Extra Bold" all become "extrabold".
QString squeezed(const QString &name) {
    static const QRegularExpression separators(QStringLiteral("[-_\\s]"));
    return QString(name).remove(separators).toCaseFolded();
}

} // namespace

Result<QString> chooseStyle(const QString &family, const QString &typed) {
    const QVector<QStringList> styles = styleNamesOfFamily(family);
    if (typed.isEmpty() || styles.isEmpty())
        return typed;
    QStringList matches;
    QStringList listed;
    for (const QStringList &names : styles) {
        listed << names.first();
        // The style as typed, when the family has it, even if another squeezes alike.
        if (names.first() == typed)
            return typed;
        // Several names of one style may match, so its first name is added once and does not count
        // as ambiguous.
        for (const QString &name : names) {
            if (squeezed(name) == squeezed(typed) && !matches.contains(names.first()))
                matches << names.first();
        }
    }
    if (matches.size() == 1)
        return matches.first();
    // Two styles that differ only in case or separators end here unless one was typed exactly.
    if (matches.size() > 1)
        return Failure(QStringLiteral("style '%1' matches several styles of '%2': %3; give "
                                      "one of them as it is written")
                           .arg(typed, family, matches.join(QStringLiteral(", "))));
    return Failure(
        QStringLiteral("font family '%1' has no style '%2' (its styles: %3); did "
                       "you mean '%4'?")
            .arg(family, typed, listed.join(QStringLiteral(", ")), nearestName(typed, listed)));
}
