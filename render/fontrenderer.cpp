#include "render/fontrenderer.h"

#include "render/cellpacking.h"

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
    const FaceOnBaseline key{face, baseline};
    const auto known = m_fallbackPainters.constFind(key);
    if (known != m_fallbackPainters.constEnd())
        return known.value().get();
    FaceReport report;
    report.family = face.familyName();
    report.style = face.styleName();
    const FaceVerdict verdict = fallbackVerdict(face, baseline, &report.identity);
    report.direct = verdict.face != nullptr;
    report.reason = verdict.reason;
    m_font->fallbackFaces->noteMet(report);
    const std::shared_ptr<DirectPainter> painter = directPainter(verdict.face, m_font->settings);
    m_fallbackPainters.insert(key, painter);
    return painter.get();
}

// Calibrated once per generation, whichever thread meets the face first.
FaceVerdict FontRenderer::fallbackVerdict(const QRawFont &face, qreal baseline,
                                          FaceIdentity *identity) {
    if (!m_font->calibratesFallbackFaces)
        return {nullptr, QStringLiteral("Qt draws the chosen face, and every fallback face")};
    const QString obstacle = directPathObstacle(face, m_font->font);
    if (!obstacle.isEmpty())
        return {nullptr, obstacle};
    const FaceLocation location = locateFace(face);
    if (!location.found())
        return {nullptr, location.problem};
    *identity = location.identity;
    FallbackFaces &fallbackFaces = *m_font->fallbackFaces;
    if (const std::optional<FaceVerdict> verdict = fallbackFaces.find(*identity, baseline))
        return *verdict;
    return fallbackFaces.keep(*identity, baseline,
                              calibrateLocatedFace(m_qt, face, *identity, baseline, m_font->font));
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
    const RenderSettings &settings = m_font->settings;
    if (!drawn.bytes.isEmpty())
        drawn.bytes = storeAtDepth(drawn.bytes, settings.glyphWidth, settings.glyphHeight,
                                   settings.bitsPerPixel);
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
