#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>

// A face of a font file as fontconfig lists it: its path, its index in a collection (with a
// variable font's named instance in the bits above 16) and its style name.
struct FaceFile {
    QByteArray path;
    int index = 0;
    QString style;
};

// The faces fontconfig knows under a family name, installed or added by the application
// (Qt registers the fonts it loads from files with fontconfig), in fontconfig's order. A
// variable font is listed as its named instances, as Qt lists it, not as the font itself.
QVector<FaceFile> facesOfFamily(const QString &family);
