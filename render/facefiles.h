#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>

// A face of a font file: its path and its index in a collection.
struct FaceFile {
    QByteArray path;
    int index = 0;
};

// The faces fontconfig knows under a family name, installed or added by the application
// (Qt registers the fonts it loads from files with fontconfig), in fontconfig's order.
QVector<FaceFile> facesOfFamily(const QString &family);
