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

FontRenderer::MetFace &FontRenderer::fallbackFace(const QRawFont &face) {
    const auto known = m_fallbackFaces.find(face);
    if (known != m_fallbackFaces.end())
        return known.value();
    MetFace met;
    met.report.family = familyOfFace(face);
    met.report.style = face.styleName();
    const FaceLocation location = locateFace(face);
    met.report.identity = location.identity;
    met.report.unlocated = location.problem;
    met.report.reason = QStringLiteral("layout gave it more than a lone glyph");
    return m_fallbackFaces.insert(face, met).value();
}

DirectPainter *FontRenderer::fallbackPainter(const QRawFont &face, qreal baseline) {
    const FaceOnBaseline key{face, baseline};
    const auto known = m_fallbackPainters.constFind(key);
    if (known != m_fallbackPainters.constEnd())
        return known.value().get();
    MetFace &met = fallbackFace(face);
    const FaceVerdict verdict = fallbackVerdict(face, baseline, met.report);
    if (!met.noted) {
        FaceReport report = met.report;
        report.direct = verdict.face != nullptr;
        report.reason = verdict.reason;
        m_font->fallbackFaces->noteMet(report);
        met.noted = true;
    }
    const std::shared_ptr<DirectPainter> painter = directPainter(verdict.face, m_font->settings);
    m_fallbackPainters.insert(key, painter);
    return painter.get();
}

// Calibrated once per generation, whichever thread meets the face first.
FaceVerdict FontRenderer::fallbackVerdict(const QRawFont &face, qreal baseline,
                                          const FaceReport &report) {
    if (!m_font->calibratesFallbackFaces)
        return {nullptr, QStringLiteral("Qt draws the chosen face, and every fallback face")};
    const QString obstacle = directPathObstacle(face, m_font->font);
    if (!obstacle.isEmpty())
        return {nullptr, obstacle};
    const FaceIdentity &identity = report.identity;
    if (identity.file.isEmpty())
        return {nullptr, report.unlocated};
    FallbackFaces &fallbackFaces = *m_font->fallbackFaces;
    if (const std::optional<FaceVerdict> verdict = fallbackFaces.find(identity, baseline))
        return *verdict;
    return fallbackFaces.keep(identity, baseline,
                              calibrateLocatedFace(m_qt, face, identity, baseline, m_font->font));
}

// The style and file of the face that drew the unit; a fallback face that layout met other
// than as a lone glyph is noted here.
void FontRenderer::nameFace(const LaidOutUnit &unit, GlyphDiagnostics &diagnostics) {
    if (unit.family.isEmpty())
        return;
    const QRawFont face =
        unit.lone || unit.runs.isEmpty() ? unit.face : unit.runs.first().rawFont();
    if (!face.isValid() || face == m_layout.chosenFace()) {
        diagnostics.faceStyle = m_font->chosenReport.style;
        diagnostics.faceFile = m_font->chosenReport.identity.file;
        return;
    }
    MetFace &met = fallbackFace(face);
    if (!met.noted) {
        m_font->fallbackFaces->noteMet(met.report);
        met.noted = true;
    }
    diagnostics.faceStyle = met.report.style;
    diagnostics.faceFile = met.report.identity.file;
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
    nameFace(laidOut, drawn.diagnostics);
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
