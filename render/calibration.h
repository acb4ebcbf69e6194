#pragma once

#include "render/directface.h"
#include "render/faceidentity.h"

#include <QFont>
#include <QRawFont>
#include <QString>
#include <memory>

class QtPainter;

// Whether the direct FreeType painter draws a face, and why not when it does not.
struct FaceVerdict {
    std::shared_ptr<const DirectFace> face; // null: Qt's painter draws the face
    QString reason;                         // why not, when face is null
};

// Why the direct path cannot draw any glyph of the face whatever its file (a size Qt draws
// from outlines itself, no antialiasing); empty when it might.
QString directPathObstacle(const QRawFont &face, const QFont &requested);

// Calibrates the located face: its glyphs on `baseline` at the pen's origin are kept for the
// direct painter only when the face is a plain outline face Qt synthesises nothing for and a
// fixed sample of its characters, drawn by Qt's painter and by the direct one, gives the same
// bytes. qt draws the sample; requested is the font the face stands in for (what Qt might
// synthesise depends on it).
FaceVerdict calibrateLocatedFace(QtPainter &qt, const QRawFont &face, const FaceIdentity &identity,
                                 qreal baseline, const QFont &requested);

// directPathObstacle, locateFace and calibrateLocatedFace in turn.
FaceVerdict calibrateFace(QtPainter &qt, const QRawFont &face, qreal baseline,
                          const QFont &requested);
