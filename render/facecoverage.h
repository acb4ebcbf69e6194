#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

// An installed family and its style names, sorted.
struct InstalledFamily {
    QString family;
    QStringList styles;
};

// Every family the font database knows (application fonts included), by name. Needs a
// QGuiApplication.
QVector<InstalledFamily> installedFamilies();

// What a family name is drawn with on this host: the family of the face a font of that name
// resolves to (a substitute, or the host's default, for a family that is not installed).
QString resolvedFamily(const QString &family);

// How many of the characters (Unicode scalar values, each once) the family's own face maps
// to a glyph, without fallback to other faces.
int familyCoverage(const QString &family, const QVector<uint> &characters);
