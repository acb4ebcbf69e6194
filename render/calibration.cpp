#include "render/calibration.h"

#include "render/directpainter.h"
#include "render/freetypeface.h"
#include "render/glyphlayout.h"
#include "render/qtpainter.h"
#include "render/samplecharacters.h"

#include <QHash>
#include <QVector>
#include <QtMath>
#include <mutex>

#include FT_FONT_FORMATS_H

namespace {

// Qt's painter draws glyphs from FreeType's bitmaps below this many pixels (64, or what
// QT_MAX_CACHED_GLYPH_SIZE says) and fills their outlines itself from there up.
qreal smallestPathDrawnPixelSize() {
    const int fromEnvironment = qEnvironmentVariableIntValue("QT_MAX_CACHED_GLYPH_SIZE");
    return fromEnvironment ? fromEnvironment : 64;
}

constexpr int kFewestSampleGlyphs = 4;
// Below this many glyphs of the fixed sample, the face's own characters are drawn too.
constexpr int kFewSampleGlyphs = 16;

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

// What calibrations learnt, once per font format (CFF, TrueType ...) and hinting, for the
// process: the 5-6-5 value Qt's painter stores for every coverage value (it depends on how Qt
// blends the format's glyphs, not on the face). A face of a format met before is compared at once
// with the table learnt, and learnt afresh only if a sample differs.
class Learnt {
public:
    bool blendFor(const QByteArray &format, int loadTarget, std::array<int, 256> *table) const {
        std::lock_guard<std::mutex> lock(m_lock);
        const auto known = m_blends.constFind({format, loadTarget});
        if (known == m_blends.constEnd())
            return false;
        *table = known.value();
        return true;
    }
    void keepBlend(const QByteArray &format, int loadTarget, const DirectFace &face) {
        if (!face.everyCoverageKnown)
            return;
        std::lock_guard<std::mutex> lock(m_lock);
        m_blends.insert({format, loadTarget}, face.rgb16ForCoverage);
    }

private:
    mutable std::mutex m_lock;
    QHash<QPair<QByteArray, int>, std::array<int, 256>> m_blends;
};

Learnt &learnt() {
    static Learnt memo;
    return memo;
}

// Pairs each FreeType coverage value with the pixel Qt drew for it; false when a pixel of
// Qt's drawing disagrees with FreeType's coverage (other hinting, other placement).
bool learnCoverage(QtPainter &qt, DirectPainter &direct, const LaidOutUnit &sample,
                   DirectFace &face) {
    std::vector<quint8> coverage;
    if (!direct.drawCoverage(sample.glyph, qRound(sample.baseline), &coverage))
        return false;
    const QImage &drawn = qt.draw(sample.glyphRuns(), 0);
    const int width = drawn.width();
    const int height = drawn.height();
    for (int y = 0; y < height; ++y) {
        const auto *line = reinterpret_cast<const quint16 *>(drawn.constScanLine(y));
        const quint8 *covered = coverage.data() + size_t(y * width);
        for (int x = 0; x < width; ++x) {
            int &known = face.rgb16ForCoverage[covered[x]];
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

// Every sample drawn both ways: the face is kept only if each is alike.
FaceVerdict compareSamples(QtPainter &qt, DirectPainter &direct,
                           const std::shared_ptr<DirectFace> &face,
                           const QVector<LaidOutUnit> &samples) {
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

std::shared_ptr<DirectFace> newDirectFace(const FaceIdentity &identity, const Hinting &hinting) {
    auto face = std::make_shared<DirectFace>();
    face->identity = identity;
    face->loadFlags = FT_LOAD_DEFAULT | FT_LOAD_IGNORE_GLOBAL_ADVANCE_WIDTH | FT_LOAD_NO_BITMAP |
                      hinting.loadTarget;
    face->subpixelPens = hinting.subpixelPens;
    return face;
}

// The face with one hinting and a blend learnt on another face of its format, compared on
// the samples.
FaceVerdict compareWith(QtPainter &qt, const FaceIdentity &identity, const Hinting &hinting,
                        const QVector<LaidOutUnit> &samples, const std::array<int, 256> &blend) {
    const std::shared_ptr<DirectFace> face = newDirectFace(identity, hinting);
    face->rgb16ForCoverage = blend;
    face->deriveTables();
    DirectPainter direct(face, qt.settings());
    if (!direct.isValid())
        return refused(QStringLiteral("FreeType cannot open it"));
    return compareSamples(qt, direct, face, samples);
}

// The face with one hinting, calibrated on the samples: learnt in `learner`'s roomy cell,
// compared in qt's.
FaceVerdict calibrate(QtPainter &qt, QtPainter &learner, const FaceIdentity &identity,
                      const Hinting &hinting, const QVector<LaidOutUnit> &samples,
                      const QByteArray &format) {
    std::array<int, 256> blend;
    if (learnt().blendFor(format, hinting.loadTarget, &blend)) {
        FaceVerdict verdict = compareWith(qt, identity, hinting, samples, blend);
        if (verdict.face)
            return verdict;
    }
    const std::shared_ptr<DirectFace> face = newDirectFace(identity, hinting);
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
    FaceVerdict verdict = compareSamples(qt, direct, face, samples);
    if (verdict.face)
        learnt().keepBlend(format, hinting.loadTarget, *face);
    return verdict;
}

LaidOutUnit loneGlyph(const QRawFont &face, QChar character, qreal baseline) {
    LaidOutUnit unit;
    int glyphCount = 1;
    if (face.glyphIndexesForChars(&character, 1, &unit.glyph, &glyphCount) && glyphCount == 1 &&
        unit.glyph != 0) {
        unit.lone = true;
        unit.face = face;
        unit.baseline = baseline;
    }
    return unit;
}

// Characters of the face's own, spread evenly over its character map: for a face of a script
// the fixed sample leaves out (a fallback face for Yi, say), so that it is calibrated too.
QVector<QChar> ownCharacters(const FreeTypeFace &freeType, int count) {
    QVector<QChar> mapped;
    FT_UInt glyph = 0;
    for (FT_ULong code = FT_Get_First_Char(freeType.face, &glyph); glyph != 0;
         code = FT_Get_Next_Char(freeType.face, code, &glyph)) {
        if (code > 0x20 && code <= 0xFFFF && !QChar::isSurrogate(uint(code)))
            mapped.append(QChar(ushort(code)));
    }
    QVector<QChar> spread;
    for (int i = 0; i < count && !mapped.isEmpty(); ++i)
        spread.append(mapped.at(int(qint64(i) * mapped.size() / count)));
    return spread;
}

// The sample characters the face maps, as lone glyphs at the pen's origin on the baseline;
// made up to a few more from the face's own characters when the sample has too few.
QVector<LaidOutUnit> sampleUnits(const QRawFont &face, const FreeTypeFace &freeType,
                                 qreal baseline) {
    QVector<LaidOutUnit> units;
    for (const QChar character : sampleCharacters()) {
        const LaidOutUnit unit = loneGlyph(face, character, baseline);
        if (unit.lone)
            units.append(unit);
    }
    if (units.size() < kFewSampleGlyphs) {
        for (const QChar character : ownCharacters(freeType, kFewSampleGlyphs)) {
            const LaidOutUnit unit = loneGlyph(face, character, baseline);
            if (unit.lone)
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
    const QVector<LaidOutUnit> samples = sampleUnits(face, *freeType, baseline);
    if (samples.size() < kFewestSampleGlyphs)
        return refused(QStringLiteral("too few sample glyphs to compare"));
    // The coverage values are learnt in a cell that holds the sample glyphs whole, whatever
    // the generation's cell and shift: a pixel's value depends on its coverage only, not on
    // the cell. Its size is bounded by the cell's, never by what the face claims: a baseline
    // far below the cell (a hostile ascent) draws nothing in the cell anyway, and a sample cut
    // short there only sends the face to Qt's path. (The pixel size is below 64 here.)
    RenderSettings roomy = qt.settings();
    const int cellSide = qMax(roomy.glyphWidth, roomy.glyphHeight);
    const int side = 3 * qCeil(face.pixelSize()) + qBound(0, qCeil(baseline), cellSide);
    roomy.glyphWidth = qMax(roomy.glyphWidth, side);
    roomy.glyphHeight = qMax(roomy.glyphHeight, side);
    roomy.shiftUp = 0;
    QtPainter learner(roomy);
    const char *fontFormat = FT_Get_Font_Format(freeType->face);
    const QByteArray format(fontFormat ? fontFormat : "");
    FaceVerdict verdict;
    for (const Hinting &hinting : kHintings) {
        verdict = calibrate(qt, learner, identity, hinting, samples, format);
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
