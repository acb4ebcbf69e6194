#include "render/outlineextent.h"

#include "render/faceidentity.h"
#include "render/freetypeface.h"
#include "render/glyphlayout.h"
#include "render/preparedfont.h"

#include <QHash>
#include <memory>

namespace {

// The faces layout draws with, each opened once: unscaled outlines only.
class UnscaledFaces {
public:
    FT_Face faceOf(const QRawFont &face) {
        const auto known = m_faces.constFind(face);
        if (known != m_faces.constEnd())
            return known.value() ? known.value()->face : nullptr;
        std::shared_ptr<FreeTypeFace> opened;
        const FaceLocation location = locateFace(face);
        if (location.found()) {
            opened = openFreeTypeFace(location.identity.file, location.identity.index,
                                      location.identity.charSize);
        }
        m_faces.insert(face, opened);
        return opened ? opened->face : nullptr;
    }

private:
    QHash<QRawFont, std::shared_ptr<FreeTypeFace>> m_faces;
};

OutlineExtent extentOf(FT_Face face, quint32 glyph, qreal baseline, qreal pixelSize) {
    OutlineExtent extent;
    if (!face || FT_Load_Glyph(face, glyph,
                               FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP |
                                   FT_LOAD_IGNORE_TRANSFORM))
        return extent;
    const double em = face->units_per_EM;
    if (em <= 0 || pixelSize <= 0)
        return extent;
    const FT_Glyph_Metrics &metrics = face->glyph->metrics;
    extent.known = true;
    extent.empty = face->glyph->outline.n_points == 0;
    extent.top = metrics.horiBearingY / em;
    extent.bottom = (metrics.horiBearingY - metrics.height) / em;
    extent.left = metrics.horiBearingX / em;
    extent.right = (metrics.horiBearingX + metrics.width) / em;
    extent.baseline = baseline / pixelSize;
    return extent;
}

// A unit as layout would lay it out, or nearly: a character the chosen face lacks is taken
// to come from the fallback face that drew the last such character of its script, when that
// face has it, so that a repertoire the chosen face barely covers is not laid out through Qt
// unit by unit. A wrong guess only makes a prediction worse.
class GuessingLayout {
public:
    GuessingLayout(const RenderSettings &settings, const PreparedFont &font)
        : m_layout(settings, font.font, font.shortcut) {}

    bool isValid() const { return m_layout.isValid(); }

    LaidOutUnit layOut(QChar character) {
        const bool fallback = !m_layout.chosenFace().supportsCharacter(character);
        if (fallback) {
            const auto last = m_fallbacks.constFind(character.script());
            if (last != m_fallbacks.constEnd() && last->face.supportsCharacter(character)) {
                LaidOutUnit guess = *last;
                int glyphs = 1;
                if (guess.face.glyphIndexesForChars(&character, 1, &guess.glyph, &glyphs))
                    return guess;
            }
        }
        LaidOutUnit laidOut = m_layout.layOut(QString(character));
        if (fallback && laidOut.lone)
            m_fallbacks.insert(character.script(), laidOut);
        return laidOut;
    }

private:
    GlyphLayout m_layout;
    QHash<int, LaidOutUnit> m_fallbacks; // by script
};

} // namespace

QVector<OutlineExtent> outlineExtents(const RenderSettings &settings, const QVector<int> &units) {
    QVector<OutlineExtent> extents(units.size());
    const auto font = prepareFont(settings, RenderPath::QtOnly);
    GuessingLayout layout(settings, *font);
    if (!layout.isValid())
        return extents;
    UnscaledFaces faces;
    for (int i = 0; i < units.size(); ++i) {
        const LaidOutUnit laidOut = layout.layOut(QChar(ushort(units.at(i))));
        if (laidOut.lone) {
            extents[i] = extentOf(faces.faceOf(laidOut.face), laidOut.glyph, laidOut.baseline,
                                  laidOut.face.pixelSize());
        }
    }
    return extents;
}
