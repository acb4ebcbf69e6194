#include "render/faceidentity.h"

#include "render/facefiles.h"
#include "render/freetypeface.h"

#include <QRawFont>
#include <QtMath>

FaceLocation locateFace(const QRawFont &face) {
    const long charSize = qRound(face.pixelSize() * 64);
    const QByteArray head = face.fontTable("head");
    if (head.isEmpty())
        return {{}, QStringLiteral("it has no font tables FreeType could read")};
    const QByteArray name = face.fontTable("name");
    const QByteArray os2 = face.fontTable("OS/2");
    for (const FaceFile &candidate : facesOfFamily(face.familyName())) {
        const auto freeType = openFreeTypeFace(candidate.path, candidate.index, charSize);
        if (freeType && hasTable(*freeType, "head", head) && hasTable(*freeType, "name", name) &&
            hasTable(*freeType, "OS/2", os2))
            return {{candidate.path, candidate.index, charSize}, QString()};
    }
    return {{}, QStringLiteral("no font file fontconfig knows holds it")};
}
