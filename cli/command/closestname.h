#pragma once

#include <QString>
#include <QStringList>

// The name a mistyped word most likely meant: the one a letter or two away (a letter added,
// left out, changed, or two swapped), or the one it starts, as "enc" starts "encoding". Empty
// when no name is that close, or when two names are equally close. Case is ignored.
QString closestName(const QString &typed, const QStringList &names);

// The name fewest edits away from the typed one, however many; the first of equals. Case is
// ignored. Empty only when there are no names.
QString nearestName(const QString &typed, const QStringList &names);
