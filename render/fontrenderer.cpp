#include "render/fontrenderer.h"

namespace {

bool isSpace(int unit) {
    return unit == ' ';
}

std::unique_ptr<DirectPainter> directPainter(const std::shared_ptr<const DirectFace> &face,
                                             const RenderSettings &settings) {
    if (!face)
        return nullptr;
    auto painter = std::make_unique<DirectPainter>(face, settings);
    return painter->isValid() ? std::move(painter) : nullptr;
}

} // namespace

FontRenderer::FontRenderer(std::shared_ptr<const PreparedFont> font)
    : m_font(std::move(font)), m_layout(m_font->settings, m_font->font, m_font->shortcut),
      m_qt(m_font->settings), m_direct(directPainter(m_font->chosenFace.face, m_font->settings)) {}

FontRenderer::~FontRenderer() = default;

// The direct painter of the lone glyph's face: the chosen face's on its own baseline, or a
// fallback face's that passed its calibration; null when Qt must draw the unit.
GlyphPainter *FontRenderer::directPainterFor(const LaidOutUnit &unit) {
    if (!unit.lone)
        return nullptr;
    if (unit.face == m_layout.chosenFace())
        return unit.baseline == m_layout.baseline() ? m_direct.get() : nullptr;
    return fallbackPainter(unit.face, unit.baseline);
}

DirectPainter *FontRenderer::fallbackPainter(const QRawFont &face, qreal baseline) {
    FallbackFaces *fallbackFaces = m_font->fallbackFaces.get();
    if (!fallbackFaces)
        return nullptr;
    const FaceOnBaseline key{face, baseline};
    const auto known = m_fallbackPainters.constFind(key);
    if (known != m_fallbackPainters.constEnd())
        return known.value().get();
    std::shared_ptr<DirectPainter> painter;
    if (directPathObstacle(face, m_font->font).isEmpty()) {
        const FaceLocation location = locateFace(face);
        if (location.found()) {
            std::optional<FaceVerdict> verdict = fallbackFaces->find(location.identity, baseline);
            if (!verdict) {
                verdict = fallbackFaces->keep(
                    location.identity, baseline,
                    calibrateLocatedFace(m_qt, face, location.identity, baseline, m_font->font));
            }
            painter = directPainter(verdict->face, m_font->settings);
        }
    }
    m_fallbackPainters.insert(key, painter);
    return painter.get();
}

GlyphBitmap FontRenderer::render(int unit) {
    if (unit < 0 || unit > kHighestRenderableCode || !m_layout.isValid())
        return {};
    const LaidOutUnit laidOut = m_layout.layOut(QString(QChar(ushort(unit))));
    GlyphBitmap drawn;
    GlyphPainter *direct = directPainterFor(laidOut);
    if (direct && direct->paint(laidOut, &drawn))
        ++m_directlyDrawn;
    else
        m_qt.paint(laidOut, &drawn);
    drawn.diagnostics.face = laidOut.family;
    if (isSpace(unit))
        drawn.advance = m_font->settings.glyphHeight / 2;
    return drawn;
}

std::unique_ptr<UnitRenderer> FontRendererFactory::makeRenderer() const {
    return std::make_unique<FontRenderer>(m_font);
}

// The chosen face draws what it maps whatever came before: Qt looks at fallback faces only
// for a character it lacks.
bool FontRendererFactory::dependsOnHistory(int unit) const {
    return unit >= 0 && unit <= kHighestRenderableCode && !m_font->chosenFaceMaps.testBit(unit);
}
