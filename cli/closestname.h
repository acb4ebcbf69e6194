#pragma once

#include <QString>
#include <QStringList>

// The name a mistyped word most likely meant: the one a letter or two away (a letter added,
// left out, changed, or two swapped), or the one it starts, as "enc" starts "encoding". Empty
// when no name is that close, or when two names are equally close. Case is ignored.
QString closestName(const QString &typed, const QStringList &names);
