#include "render/directcalibration.h"

#include "render/directface.h"
#include "render/facefiles.h"
#include "render/freetypeface.h"
#include "render/glyphrasterizer.h"

namespace {

// Qt draws glyphs of 64 pixels and more as painter paths, not from FreeType's bitmaps.
constexpr long kLargestCachedCharSize = 64 * 64;

// Enough characters of several scripts, with thin and thick strokes, that most coverage
// values occur in Qt's drawings of them and a wrong hinting or placement shows.
const char16_t kSample[] = u"永國鬱龘書體漢語字的是我人有這個來說話學習電腦東西南北風雨"
                           u"あいうアイウ한글자AaBbGgJjQqRrWwXyz0123456789@&%#?!§¶ÆĦŒ"
                           u"ЖЩЯωΩλ€£¥©®→↗■◆★♪①②㈱";

constexpr int kFewestSampleGlyphs = 4;

// The hinting Qt may have chosen for the face, most likely first. Qt positions glyphs at
// sub-pixel offsets only with light hinting or none.
struct Hinting {
    int loadTarget;
    bool subpixelPens;
};
const Hinting kHintings[] = {
    {FT_LOAD_TARGET_LIGHT, true}, {FT_LOAD_NO_HINTING, true}, {FT_LOAD_TARGET_NORMAL, false}};

struct SampleGlyph {
    QChar character;
    quint32 glyph;
};

std::shared_ptr<DirectFace> locateFace(const QRawFont &chosen, const QFont &requested,
                                       long charSize) {
    const QByteArray head = chosen.fontTable("head");
    if (head.isEmpty())
        return nullptr;
    for (const FaceFile &candidate : facesOfFamily(chosen.familyName())) {
        const auto freeType = openFreeTypeFace(candidate.path, candidate.index, charSize);
        if (!freeType || !hasTable(*freeType, "head", head) ||
            !hasTable(*freeType, "name", chosen.fontTable("name")) ||
            !hasTable(*freeType, "OS/2", chosen.fontTable("OS/2")))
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
bool learnCoverage(GlyphRasterizer &qt, DirectDrawer &direct, const SampleGlyph &sample,
                   DirectFace &face) {
    std::vector<quint8> coverage;
    if (!direct.drawCoverage(sample.glyph, &coverage))
        return false;
    const QImage drawn = qt.drawCell(QString(sample.character), 0);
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

bool rendersAlike(GlyphRasterizer &qt, DirectDrawer &direct, const SampleGlyph &sample) {
    GlyphBitmap mine;
    if (!direct.render(sample.glyph, &mine))
        return true; // left to Qt in a generation too
    const GlyphBitmap theirs = qt.render(sample.character.unicode());
    return mine.bytes == theirs.bytes && mine.advance == theirs.advance &&
           mine.diagnostics.blank == theirs.diagnostics.blank &&
           mine.diagnostics.clipped == theirs.diagnostics.clipped;
}

std::shared_ptr<const DirectFace> calibrate(GlyphRasterizer &qt, const DirectFace &located,
                                            const Hinting &hinting,
                                            const QVector<SampleGlyph> &samples,
                                            const RenderSettings &settings) {
    auto face = std::make_shared<DirectFace>();
    face->file = located.file;
    face->index = located.index;
    face->charSize = located.charSize;
    face->loadFlags = FT_LOAD_DEFAULT | FT_LOAD_IGNORE_GLOBAL_ADVANCE_WIDTH | FT_LOAD_NO_BITMAP |
                      hinting.loadTarget;
    face->subpixelPens = hinting.subpixelPens;
    face->baseline = qRound(qt.baseline());
    face->rgb16ForCoverage.fill(-1);
    face->rgb16ForCoverage[0] = 0;
    DirectDrawer direct(face, settings);
    if (!direct.isValid())
        return nullptr;
    for (const SampleGlyph &sample : samples) {
        if (!learnCoverage(qt, direct, sample, *face))
            return nullptr;
    }
    face->deriveTables();
    for (const SampleGlyph &sample : samples) {
        if (!rendersAlike(qt, direct, sample))
            return nullptr;
    }
    return face;
}

} // namespace

std::shared_ptr<const DirectFace> calibrateDirectFace(std::shared_ptr<const RenderSetup> setup) {
    auto qtOnly = std::make_shared<RenderSetup>(*setup);
    qtOnly->direct = nullptr;
    GlyphRasterizer qt(qtOnly);
    const QRawFont &chosen = qt.chosenFace();
    if (!chosen.isValid() || (setup->font.styleStrategy() & QFont::NoAntialias))
        return nullptr;
    const long charSize = qRound(chosen.pixelSize() * 64);
    if (charSize <= 0 || charSize > kLargestCachedCharSize)
        return nullptr;
    const auto located = locateFace(chosen, setup->font, charSize);
    if (!located)
        return nullptr;

    QVector<SampleGlyph> samples;
    for (const char16_t unit : kSample) {
        quint32 glyph = 0;
        if (unit && qt.isDrawnByChosenFace(QChar(unit), &glyph))
            samples.append({QChar(unit), glyph});
    }
    if (samples.size() < kFewestSampleGlyphs)
        return nullptr;
    for (const Hinting &hinting : kHintings) {
        if (auto face = calibrate(qt, *located, hinting, samples, setup->settings))
            return face;
    }
    return nullptr;
}
