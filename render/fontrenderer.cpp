#include "render/fontrenderer.h"

#include "render/loneglyphs.h"

namespace {

// A lone glyph of a fallback face that calibration kept for the direct painter, at the pen's
// origin on the baseline layout gives that face: what the ordered renderer worked out for a
// unit, for any thread to draw.
struct FallbackPlan final : PlannedDrawing {
    int unit = 0;
    quint32 glyph = 0;
    std::shared_ptr<const DirectFace> face;
    qreal baseline = 0;
    QString family;
    int plannedFace = 0; // in the ordered renderer's list
};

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
      m_choice(m_layout.font()), m_qt(m_font->settings),
      m_direct(directPainter(m_font->chosenFace.face, m_font->settings)) {}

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
    return draw(unit, m_layout.layOut(QString(QChar(ushort(unit)))));
}

GlyphBitmap FontRenderer::draw(int unit, const LaidOutUnit &laidOut) {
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

// Asking Qt's choice first leaves this thread's fonts as laying the unit out would: the layout
// that may follow makes the same choice.
OrderedGlyph FontRenderer::renderInOrder(int unit) {
    if (unit < 0 || unit > kHighestRenderableCode || !m_layout.isValid() ||
        !m_font->calibratesFallbackFaces)
        return {render(unit), nullptr};
    const QChar character = QChar(ushort(unit));
    const FallbackChoice::Choice choice = m_choice.choose(character);
    const auto known = m_plannedFaceAt.constFind(choice.face);
    if (choice.face && known != m_plannedFaceAt.constEnd() && isSimpleCharacter(character)) {
        const PlannedFace &face = m_plannedFaces.at(size_t(known.value()));
        if (!face.shaped.contains(choice.glyph)) {
            auto plan = std::make_shared<FallbackPlan>();
            plan->unit = unit;
            plan->glyph = choice.glyph;
            plan->face = face.direct;
            plan->baseline = face.baseline;
            plan->family = face.family;
            plan->plannedFace = known.value();
            return {std::nullopt, plan};
        }
    }
    const LaidOutUnit laidOut = m_layout.layOut(QString(character));
    if (choice.face && known == m_plannedFaceAt.constEnd() &&
        !m_unplannedFaces.contains(choice.face))
        learnFace(choice, character, laidOut);
    return {draw(unit, laidOut), nullptr};
}

// A face is planned for once layout has drawn one of its simple characters as the lone glyph
// Qt's choice gave, and its calibration kept it; a face calibration refused is laid out.
void FontRenderer::learnFace(const FallbackChoice::Choice &choice, QChar character,
                             const LaidOutUnit &laidOut) {
    if (!laidOut.lone || FallbackChoice::faceOf(laidOut.face) != choice.face ||
        laidOut.glyph != choice.glyph || !isSimpleCharacter(character))
        return;
    DirectPainter *painter = fallbackPainter(laidOut.face, laidOut.baseline);
    if (!painter) {
        m_unplannedFaces.insert(choice.face);
        return;
    }
    ShapedGlyphs shaped = glyphsShapingMayChange(laidOut.face);
    if (shaped.contains(choice.glyph))
        return; // this glyph says nothing of the face's others
    m_plannedFaceAt.insert(choice.face, int(m_plannedFaces.size()));
    m_plannedFaces.push_back(
        {laidOut.face, laidOut.baseline, std::move(shaped), painter->face(), laidOut.family});
}

DirectPainter *FontRenderer::planPainter(const std::shared_ptr<const DirectFace> &face) {
    const auto known = m_planPainters.constFind(face.get());
    if (known != m_planPainters.constEnd())
        return known.value().get();
    const std::shared_ptr<DirectPainter> painter = directPainter(face, m_font->settings);
    m_planPainters.insert(face.get(), painter);
    return painter.get();
}

bool FontRenderer::renderPlanned(const PlannedDrawing &planned, GlyphBitmap *out) {
    const auto &plan = static_cast<const FallbackPlan &>(planned);
    DirectPainter *painter = planPainter(plan.face);
    LaidOutUnit unit;
    unit.lone = true;
    unit.glyph = plan.glyph;
    unit.baseline = plan.baseline;
    if (!painter || !painter->paint(unit, out))
        return false;
    ++m_directlyDrawn;
    out->diagnostics.face = plan.family;
    if (isSpace(plan.unit))
        out->advance = m_font->settings.glyphHeight / 2;
    return true;
}

// The plan's glyph run as layout gives it, drawn by Qt: this thread owns the face.
GlyphBitmap FontRenderer::drawPlanInOrder(const PlannedDrawing &planned) {
    const auto &plan = static_cast<const FallbackPlan &>(planned);
    LaidOutUnit unit;
    unit.lone = true;
    unit.face = m_plannedFaces.at(size_t(plan.plannedFace)).face;
    unit.glyph = plan.glyph;
    unit.baseline = plan.baseline;
    unit.family = plan.family;
    GlyphBitmap drawn;
    m_qt.paint(unit, &drawn);
    drawn.diagnostics.face = plan.family;
    if (isSpace(plan.unit))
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
