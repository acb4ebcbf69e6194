#pragma once

#include <QByteArray>
#include <QHashFunctions>
#include <QString>

class QRawFont;

// Which face of which file, at which size: what FreeType opens to draw as Qt draws. Two
// faces that share a name are told apart by it, and one face met twice is recognised.
struct FaceIdentity {
    QByteArray file;
    // The face in a collection, and in the bits above 16 the named instance of a variable
    // font, as fontconfig and FreeType number them.
    int index = 0;
    long charSize = 0; // 26.6 pixels, as Qt rounds the pixel size

    int instance() const { return index >> 16; }
    bool operator==(const FaceIdentity &other) const {
        return file == other.file && index == other.index && charSize == other.charSize;
    }
};

inline uint qHash(const FaceIdentity &identity, uint seed = 0) {
    return qHash(identity.file, seed) ^ qHash(identity.index, seed) ^
           qHash(qlonglong(identity.charSize), seed);
}

// A face's identity, or why it has none that FreeType could open.
struct FaceLocation {
    FaceIdentity identity;
    QString problem; // empty when found

    bool found() const { return problem.isEmpty(); }
};

// The face's family. Qt names the face of a font of several families (QFont::setFamilies) by
// all of them joined by commas; its own is the first.
QString familyOfFace(const QRawFont &face);

// Finds the file and face Qt drew `face` from, among the faces fontconfig knows under its
// family: the one whose head, name and OS/2 tables are those Qt's face reports.
FaceLocation locateFace(const QRawFont &face);
