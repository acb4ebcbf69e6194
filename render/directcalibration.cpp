#include "render/directcalibration.h"

#include "render/directface.h"
#include "render/facefiles.h"
#include "render/freetypeface.h"
#include "render/glyphrasterizer.h"
#include "render/samplecharacters.h"

#include <QGlyphRun>
#include <QtMath>

namespace {

int baselineOf(const QGlyphRun &run) {
    return qRound(run.positions().first().y());
}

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

std::shared_ptr<DirectFace> locateFace(const QRawFont &qtFace, const QFont &requested,
                                       long charSize) {
    const QByteArray head = qtFace.fontTable("head");
    if (head.isEmpty())
        return nullptr;
    for (const FaceFile &candidate : facesOfFamily(qtFace.familyName())) {
        const auto freeType = openFreeTypeFace(candidate.path, candidate.index, charSize);
        if (!freeType || !hasTable(*freeType, "head", head) ||
            !hasTable(*freeType, "name", qtFace.fontTable("name")) ||
            !hasTable(*freeType, "OS/2", qtFace.fontTable("OS/2")))
            continue;
        if (!isPlainOutlineFace(*freeType, requested))
            return nullptr;
        auto face = std::make_shared<DirectFace>();
        face->file = candidate.path;
        face->index = candidate.index;
        face->charSize = charSize;
        return face;
    }
    return nullptr;
}

// Pairs each FreeType coverage value with the pixel Qt drew for it; false when a pixel of
// Qt's drawing disagrees with FreeType's coverage (other hinting, other placement).
bool learnCoverage(GlyphRasterizer &qt, DirectDrawer &direct, const QGlyphRun &sample,
                   DirectFace &face) {
    std::vector<quint8> coverage;
    if (!direct.drawCoverage(sample.glyphIndexes().first(), baselineOf(sample), &coverage))
        return false;
    const QImage &drawn = qt.drawRunAtPen(sample);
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

Comparison compare(GlyphRasterizer &qt, DirectDrawer &direct, const QGlyphRun &sample) {
    GlyphBitmap mine;
    if (!direct.render(sample.glyphIndexes().first(), baselineOf(sample), &mine))
        return Comparison::LeftToQt; // as it would be in a generation
    const GlyphBitmap theirs = qt.renderRunWithQt(sample);
    const bool alike = mine.bytes == theirs.bytes && mine.advance == theirs.advance &&
                       mine.diagnostics.blank == theirs.diagnostics.blank &&
                       mine.diagnostics.clipped == theirs.diagnostics.clipped;
    return alike ? Comparison::Alike : Comparison::Different;
}

std::shared_ptr<const DirectFace> calibrate(GlyphRasterizer &qt, GlyphRasterizer &learner,
                                            const DirectFace &located, const Hinting &hinting,
                                            const QVector<QGlyphRun> &samples) {
    auto face = std::make_shared<DirectFace>();
    face->file = located.file;
    face->index = located.index;
    face->charSize = located.charSize;
    face->loadFlags = FT_LOAD_DEFAULT | FT_LOAD_IGNORE_GLOBAL_ADVANCE_WIDTH | FT_LOAD_NO_BITMAP |
                      hinting.loadTarget;
    face->subpixelPens = hinting.subpixelPens;
    face->rgb16ForCoverage.fill(-1);
    face->rgb16ForCoverage[0] = 0;
    DirectDrawer learning(face, learner.settings());
    DirectDrawer direct(face, qt.settings());
    if (!learning.isValid() || !direct.isValid())
        return nullptr;
    for (const QGlyphRun &sample : samples) {
        if (!learnCoverage(learner, learning, sample, *face))
            return nullptr;
    }
    face->deriveTables();
    int compared = 0;
    for (const QGlyphRun &sample : samples) {
        const Comparison comparison = compare(qt, direct, sample);
        if (comparison == Comparison::Different)
            return nullptr;
        compared += comparison == Comparison::Alike ? 1 : 0;
    }
    return compared >= kFewestSampleGlyphs ? face : nullptr;
}

// The sample characters the face maps, as glyph runs at the pen's origin on the baseline.
QVector<QGlyphRun> sampleRuns(const QRawFont &face, qreal baseline) {
    QVector<QGlyphRun> runs;
    for (const QChar character : sampleCharacters()) {
        quint32 glyph = 0;
        int glyphCount = 1;
        if (face.glyphIndexesForChars(&character, 1, &glyph, &glyphCount) && glyphCount == 1 &&
            glyph != 0)
            runs.append(glyphRunAtPen(face, glyph, baseline));
    }
    return runs;
}

} // namespace

std::shared_ptr<const DirectFace> calibrateFace(GlyphRasterizer &qt, const QRawFont &face,
                                                qreal baseline, const QFont &requested) {
    if (!face.isValid() || (requested.styleStrategy() & QFont::NoAntialias))
        return nullptr;
    const long charSize = qRound(face.pixelSize() * 64);
    if (charSize <= 0 || face.pixelSize() >= smallestPathDrawnPixelSize())
        return nullptr;
    const auto located = locateFace(face, requested, charSize);
    const QVector<QGlyphRun> samples = sampleRuns(face, baseline);
    if (!located || samples.size() < kFewestSampleGlyphs)
        return nullptr;
    // The coverage values are learnt in a cell that holds the sample glyphs whole, whatever
    // the generation's cell: a pixel's value depends on its coverage only, not on the cell.
    RenderSettings roomy = qt.settings();
    const int side = 3 * qCeil(face.pixelSize()) + qCeil(baseline);
    roomy.glyphWidth = qMax(roomy.glyphWidth, side);
    roomy.glyphHeight = qMax(roomy.glyphHeight, side);
    GlyphRasterizer learner(prepareRender(roomy, RenderPath::QtOnly));
    for (const Hinting &hinting : kHintings) {
        if (auto calibrated = calibrate(qt, learner, *located, hinting, samples))
            return calibrated;
    }
    return nullptr;
}

std::shared_ptr<const DirectFace> calibrateDirectFace(std::shared_ptr<const RenderSetup> setup) {
    auto qtOnly = std::make_shared<RenderSetup>(*setup);
    qtOnly->direct = nullptr;
    qtOnly->fallbackFaces = nullptr;
    GlyphRasterizer qt(qtOnly);
    return calibrateFace(qt, qt.chosenFace(), qt.baseline(), setup->font);
}
