#include "render/calibration.h"

#include "render/directpainter.h"
#include "render/freetypeface.h"
#include "render/glyphlayout.h"
#include "render/qtpainter.h"
#include "render/samplecharacters.h"

#include <QVector>
#include <QtMath>

namespace {

// Qt's painter draws glyphs from FreeType's bitmaps below this many pixels (64, or what
// QT_MAX_CACHED_GLYPH_SIZE says) and fills their outlines itself from there up.
qreal smallestPathDrawnPixelSize() {
    const int fromEnvironment = qEnvironmentVariableIntValue("QT_MAX_CACHED_GLYPH_SIZE");
    return fromEnvironment ? fromEnvironment : 64;
}

constexpr int kFewestSampleGlyphs = 4;

// The hinting Qt may have chosen for the face, most likely first. Qt positions glyphs at
// sub-pixel offsets only with light hinting or none.
struct Hinting {
    int loadTarget;
    bool subpixelPens;
};
const Hinting kHintings[] = {
    {FT_LOAD_TARGET_LIGHT, true}, {FT_LOAD_NO_HINTING, true}, {FT_LOAD_TARGET_NORMAL, false}};

FaceVerdict refused(const QString &reason) {
    return {nullptr, reason};
}

// Pairs each FreeType coverage value with the pixel Qt drew for it; false when a pixel of
// Qt's drawing disagrees with FreeType's coverage (other hinting, other placement).
bool learnCoverage(QtPainter &qt, DirectPainter &direct, const LaidOutUnit &sample,
                   DirectFace &face) {
    std::vector<quint8> coverage;
    if (!direct.drawCoverage(sample.glyph, qRound(sample.baseline), &coverage))
        return false;
    const QImage &drawn = qt.draw(sample.glyphRuns(), 0);
    for (int y = 0; y < drawn.height(); ++y) {
        const auto *line = reinterpret_cast<const quint16 *>(drawn.constScanLine(y));
        for (int x = 0; x < drawn.width(); ++x) {
            int &known = face.rgb16ForCoverage[coverage[size_t(y * drawn.width() + x)]];
            if (known < 0)
                known = line[x];
            else if (known != line[x])
                return false;
        }
    }
    return true;
}

enum class Comparison { Alike, Different, LeftToQt };

Comparison compare(QtPainter &qt, DirectPainter &direct, const LaidOutUnit &sample) {
    GlyphBitmap mine;
    if (!direct.paint(sample, &mine))
        return Comparison::LeftToQt; // as it would be in a generation
    GlyphBitmap theirs;
    qt.paint(sample, &theirs);
    const bool alike = mine.bytes == theirs.bytes && mine.advance == theirs.advance &&
                       mine.diagnostics.blank == theirs.diagnostics.blank &&
                       mine.diagnostics.clipped == theirs.diagnostics.clipped;
    return alike ? Comparison::Alike : Comparison::Different;
}

// The face with one hinting, calibrated on the samples: learnt in `learner`'s roomy cell,
// compared in qt's.
FaceVerdict calibrate(QtPainter &qt, QtPainter &learner, const FaceIdentity &identity,
                      const Hinting &hinting, const QVector<LaidOutUnit> &samples) {
    auto face = std::make_shared<DirectFace>();
    face->identity = identity;
    face->loadFlags = FT_LOAD_DEFAULT | FT_LOAD_IGNORE_GLOBAL_ADVANCE_WIDTH | FT_LOAD_NO_BITMAP |
                      hinting.loadTarget;
    face->subpixelPens = hinting.subpixelPens;
    face->rgb16ForCoverage.fill(-1);
    face->rgb16ForCoverage[0] = 0;
    DirectPainter learning(face, learner.settings());
    DirectPainter direct(face, qt.settings());
    if (!learning.isValid() || !direct.isValid())
        return refused(QStringLiteral("FreeType cannot open it"));
    for (const LaidOutUnit &sample : samples) {
        if (!learnCoverage(learner, learning, sample, *face))
            return refused(QStringLiteral("Qt's pixels do not follow FreeType's coverage"));
    }
    face->deriveTables();
    int compared = 0;
    for (const LaidOutUnit &sample : samples) {
        const Comparison comparison = compare(qt, direct, sample);
        if (comparison == Comparison::Different)
            return refused(QStringLiteral("a sample glyph differs from Qt's"));
        compared += comparison == Comparison::Alike ? 1 : 0;
    }
    if (compared < kFewestSampleGlyphs)
        return refused(QStringLiteral("too few sample glyphs to compare"));
    return {face, QString()};
}

// The sample characters the face maps, as lone glyphs at the pen's origin on the baseline.
QVector<LaidOutUnit> sampleUnits(const QRawFont &face, qreal baseline) {
    QVector<LaidOutUnit> units;
    for (const QChar character : sampleCharacters()) {
        quint32 glyph = 0;
        int glyphCount = 1;
        if (face.glyphIndexesForChars(&character, 1, &glyph, &glyphCount) && glyphCount == 1 &&
            glyph != 0) {
            LaidOutUnit unit;
            unit.lone = true;
            unit.face = face;
            unit.glyph = glyph;
            unit.baseline = baseline;
            units.append(unit);
        }
    }
    return units;
}

} // namespace

QString directPathObstacle(const QRawFont &face, const QFont &requested) {
    if (!face.isValid())
        return QStringLiteral("Qt has no face for it");
    if (requested.styleStrategy() & QFont::NoAntialias)
        return QStringLiteral("the font is drawn without antialiasing");
    if (qRound(face.pixelSize() * 64) <= 0 || face.pixelSize() >= smallestPathDrawnPixelSize())
        return QStringLiteral("Qt fills outlines of this size itself");
    return QString();
}

FaceVerdict calibrateLocatedFace(QtPainter &qt, const QRawFont &face, const FaceIdentity &identity,
                                 qreal baseline, const QFont &requested) {
    const QString obstacle = directPathObstacle(face, requested);
    if (!obstacle.isEmpty())
        return refused(obstacle);
    const auto freeType = openFreeTypeFace(identity.file, identity.index, identity.charSize);
    if (!freeType)
        return refused(QStringLiteral("FreeType cannot open it"));
    if (!isPlainOutlineFace(*freeType, requested))
        return refused(QStringLiteral("Qt synthesises it, or it has no plain outlines"));
    const QVector<LaidOutUnit> samples = sampleUnits(face, baseline);
    if (samples.size() < kFewestSampleGlyphs)
        return refused(QStringLiteral("too few sample glyphs to compare"));
    // The coverage values are learnt in a cell that holds the sample glyphs whole, whatever
    // the generation's cell and shift: a pixel's value depends on its coverage only, not on
    // the cell.
    RenderSettings roomy = qt.settings();
    const int side = 3 * qCeil(face.pixelSize()) + qCeil(baseline);
    roomy.glyphWidth = qMax(roomy.glyphWidth, side);
    roomy.glyphHeight = qMax(roomy.glyphHeight, side);
    roomy.shiftUp = 0;
    QtPainter learner(roomy);
    FaceVerdict verdict;
    for (const Hinting &hinting : kHintings) {
        verdict = calibrate(qt, learner, identity, hinting, samples);
        if (verdict.face)
            return verdict;
    }
    return verdict;
}

FaceVerdict calibrateFace(QtPainter &qt, const QRawFont &face, qreal baseline,
                          const QFont &requested) {
    const QString obstacle = directPathObstacle(face, requested);
    if (!obstacle.isEmpty())
        return refused(obstacle);
    const FaceLocation location = locateFace(face);
    if (!location.found())
        return refused(location.problem);
    return calibrateLocatedFace(qt, face, location.identity, baseline, requested);
}
