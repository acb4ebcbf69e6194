#include "render/faceidentity.h"

#include "render/facefiles.h"
#include "render/freetypeface.h"

#include <QRawFont>
#include <QtMath>
#include <algorithm>

namespace {

// Whether fontconfig's face holds the tables Qt's face reports: the same file's face (every
// named instance of a variable font holds the same).
bool holdsTables(const FaceFile &candidate, long charSize, const QRawFont &face) {
    const auto freeType = openFreeTypeFace(candidate.path, candidate.index, charSize);
    return freeType && hasTable(*freeType, "head", face.fontTable("head")) &&
           hasTable(*freeType, "name", face.fontTable("name")) &&
           hasTable(*freeType, "OS/2", face.fontTable("OS/2"));
}

} // namespace

QString familyOfFace(const QRawFont &face) {
    return face.familyName().section(QLatin1Char(','), 0, 0);
}

FaceLocation locateFace(const QRawFont &face) {
    const long charSize = qRound(face.pixelSize() * 64);
    if (face.fontTable("head").isEmpty())
        return {{}, QStringLiteral("it has no font tables FreeType could read")};
    QVector<FaceFile> matches;
    for (const FaceFile &candidate : facesOfFamily(familyOfFace(face))) {
        const bool known = std::any_of(matches.cbegin(), matches.cend(), [&](const FaceFile &f) {
            return f.path == candidate.path && f.index == candidate.index;
        });
        if (!known && holdsTables(candidate, charSize, face))
            matches.append(candidate);
    }
    // The named instances of a variable font share its tables: Qt drew the one of its style.
    if (matches.size() > 1) {
        const QString style = face.styleName();
        matches.erase(std::remove_if(matches.begin(), matches.end(),
                                     [&](const FaceFile &f) { return f.style != style; }),
                      matches.end());
    }
    if (matches.isEmpty())
        return {{}, QStringLiteral("no font file fontconfig knows holds it")};
    // Copies of one file in two places draw alike; two instances of one style in a file may not.
    for (const FaceFile &other : matches.mid(1)) {
        if (other.path == matches.first().path)
            return {{}, QStringLiteral("its file holds several faces of its style")};
    }
    return {{matches.first().path, matches.first().index, charSize}, QString()};
}
