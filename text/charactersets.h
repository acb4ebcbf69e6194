#pragma once

#include <QString>
#include <QStringList>

// Named sets of characters that a custom set can be made of: the levels of the Chinese and
// Japanese standards' ideographs, and the small blocks a user interface needs beside them.
struct CharacterSet {
    QString name;        // as the command line takes it, e.g. "gb2312-1"; empty: no such set
    QString description; // one line
    QString characters;  // each character once, in the set's order; outside the BMP as pairs

    // The number of characters (a pair of surrogates counts once).
    int size() const;
};

// Every set's name, in the order the sets are listed.
QStringList characterSetNames();

// The set of a name (exact, case-sensitive); a set with an empty name for any other name.
CharacterSet characterSet(const QString &name);
