#include "render/fontrenderer.h"

#include "render/cellpacking.h"
#include "render/loneglyphs.h"

namespace {

bool isSpace(int unit) {
    return unit == ' ';
}

// What a plan's glyph tells of its face, as layout would have named it.
struct NamedPlan : PlannedDrawing {
    int unit = 0;
    QString family;
    QString style;
    QByteArray file;

    // The glyph's diagnostics, and a space's advance.
    void name(GlyphBitmap *glyph, int spaceAdvance) const {
        glyph->diagnostics.face = family;
        glyph->diagnostics.faceStyle = style;
        glyph->diagnostics.faceFile = file;
        if (isSpace(unit))
            glyph->advance = spaceAdvance;
    }
};

// A lone glyph of a fallback face that calibration kept for the direct painter, at the pen's
// origin on the baseline layout gives that face: what the ordered renderer worked out for a
// unit, for any thread to draw.
struct FallbackPlan final : NamedPlan {
    quint32 glyph = 0;
    std::shared_ptr<const DirectFace> face;
    qreal baseline = 0;
    int plannedFace = 0; // in the ordered renderer's list
};

// Both painters draw 16 levels; the file may store fewer.
void storeAtFileDepth(const RenderSettings &settings, GlyphBitmap *glyph) {
    if (!glyph->bytes.isEmpty())
        glyph->bytes = storeAtDepth(glyph->bytes, settings.glyphWidth, settings.glyphHeight,
                                    settings.bitsPerPixel);
}

std::unique_ptr<DirectPainter> directPainter(const std::shared_ptr<const DirectFace> &face,
                                             const RenderSettings &settings) {
    if (!face)
        return nullptr;
    auto painter = std::make_unique<DirectPainter>(face, settings);
    return painter->isValid() ? std::move(painter) : nullptr;
}

} // namespace

// The glyph runs the ordered renderer's layout gave a unit, each face named by its place in
// Qt's list of faces for the unit's script: any thread draws them with its own copy of those
// faces, which Qt loads alike on every thread.
struct LaidOutPlan final : NamedPlan {
    struct Run {
        int slot;
        QVector<quint32> glyphs;
        QVector<QPointF> positions;
        QGlyphRun::GlyphRunFlags flags;
        QRectF boundingRect;
    };
    int script = 0;
    QVector<Run> runs;
};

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
    // Qt may load the chosen face a second time, as a fallback face of its own font: that is
    // no other face, and the summary counts its glyphs as the chosen face's.
    const FaceReport &chosen = m_font->chosenReport;
    met.noted = !chosen.identity.file.isEmpty() &&
                met.report.identity.file == chosen.identity.file &&
                met.report.identity.index == chosen.identity.index &&
                met.report.family == chosen.family && met.report.style == chosen.style;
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
        m_font->fileDigests->start(report.identity.file);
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
        m_font->fileDigests->start(met.report.identity.file);
        met.noted = true;
    }
    diagnostics.faceStyle = met.report.style;
    diagnostics.faceFile = met.report.identity.file;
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
    nameFace(laidOut, drawn.diagnostics);
    storeAtFileDepth(m_font->settings, &drawn);
    if (isSpace(unit))
        drawn.advance = m_font->settings.glyphHeight / 2;
    return drawn;
}

// Asking Qt's choice first leaves this thread's fonts as laying the unit out would: the layout
// that may follow makes the same choice. When Qt draws every face, the unit is laid out and
// its runs go out as a plan.
OrderedGlyph FontRenderer::renderInOrder(int unit) {
    if (unit < 0 || unit > kHighestRenderableCode || !m_layout.isValid())
        return {render(unit), nullptr};
    const QChar character = QChar(ushort(unit));
    const FallbackChoice::Choice choice =
        m_font->calibratesFallbackFaces ? m_choice.choose(character) : FallbackChoice::Choice();
    const auto known = m_plannedFaceAt.constFind(choice.face);
    if (choice.face && known != m_plannedFaceAt.constEnd() && isSimpleCharacter(character)) {
        if (!m_plannedFaces.at(size_t(known.value())).shaped.contains(choice.glyph))
            return {std::nullopt, plannedDrawing(unit, choice.glyph, known.value())};
    }
    if (choice.missing && m_missingGlyphAt >= 0 && isSimpleCharacter(character))
        return {std::nullopt, plannedDrawing(unit, 0, m_missingGlyphAt)};
    const LaidOutUnit laidOut = m_layout.layOut(QString(character));
    if (choice.face && known == m_plannedFaceAt.constEnd() &&
        !m_unplannedFaces.contains(choice.face))
        learnFace(choice, character, laidOut);
    if (choice.missing && m_missingGlyphAt == -1)
        learnMissingGlyph(character, laidOut);
    // When Qt draws every face, its drawings take the time, and the laid-out unit goes out to
    // any thread. Otherwise Qt draws it here, where its faces are loaded already: handed out,
    // each thread loaded them too, which cost more CPU and time than it saved (UNICODE in Noto
    // Serif CJK SC with the host's fonts: 4 % of the CPU).
    if (!m_font->calibratesFallbackFaces) {
        if (std::shared_ptr<const PlannedDrawing> plan = layoutPlan(unit, character, laidOut))
            return {std::nullopt, std::move(plan)};
    }
    return {draw(unit, laidOut), nullptr};
}

// The unit as layout gave it, for any thread that draws it through Qt; none when the direct
// painter draws it (here: it is cheap) or a face of its runs is not in Qt's list.
std::shared_ptr<const PlannedDrawing> FontRenderer::layoutPlan(int unit, QChar character,
                                                               const LaidOutUnit &laidOut) {
    if (laidOut.runs.isEmpty() || directPainterFor(laidOut))
        return nullptr;
    auto plan = std::make_shared<LaidOutPlan>();
    plan->script = FallbackChoice::scriptOf(character);
    for (const QGlyphRun &run : laidOut.runs) {
        const int slot = m_choice.slotOf(character, run.rawFont());
        if (slot < 0)
            return nullptr;
        plan->runs.append(
            {slot, run.glyphIndexes(), run.positions(), run.flags(), run.boundingRect()});
    }
    GlyphDiagnostics named;
    nameFace(laidOut, named);
    plan->unit = unit;
    plan->family = laidOut.family;
    plan->style = named.faceStyle;
    plan->file = named.faceFile;
    return plan;
}

// The plan's runs on this thread's copies of their faces, drawn by Qt.
GlyphBitmap FontRenderer::drawLaidOut(const LaidOutPlan &plan) {
    LaidOutUnit unit;
    for (const LaidOutPlan::Run &run : plan.runs) {
        const quint64 key = quint64(uint(plan.script)) << 32 | uint(run.slot);
        auto face = m_facesBySlot.find(key);
        if (face == m_facesBySlot.end())
            face = m_facesBySlot.insert(key, m_choice.faceAt(plan.script, run.slot));
        QGlyphRun glyphs;
        glyphs.setRawFont(face.value());
        glyphs.setGlyphIndexes(run.glyphs);
        glyphs.setPositions(run.positions);
        glyphs.setFlags(run.flags);
        glyphs.setBoundingRect(run.boundingRect);
        unit.runs.append(glyphs);
    }
    unit.family = plan.family;
    GlyphBitmap drawn;
    m_qt.paint(unit, &drawn);
    storeAtFileDepth(m_font->settings, &drawn);
    plan.name(&drawn, m_font->settings.glyphHeight / 2);
    return drawn;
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
    const FaceReport &report = fallbackFace(laidOut.face).report;
    m_plannedFaces.push_back({laidOut.face, laidOut.baseline, std::move(shaped), painter->face(),
                              laidOut.family, report.style, report.identity.file});
}

// A character no face maps is drawn, standing alone, as the chosen face's glyph 0 on its
// baseline, whatever came before: once layout has shown that of one, and the direct painter
// drew it, the others are planned. (Qt's choice is still asked for each: asking is what keeps
// this thread's fonts as layout leaves them.)
void FontRenderer::learnMissingGlyph(QChar character, const LaidOutUnit &laidOut) {
    if (!isSimpleCharacter(character))
        return;
    m_missingGlyphAt = -2;
    const QRawFont &chosen = m_layout.chosenFace();
    if (!laidOut.lone || laidOut.face != chosen || laidOut.glyph != 0 ||
        laidOut.baseline != m_layout.baseline() || !m_direct || !laidOut.family.isEmpty())
        return;
    ShapedGlyphs shaped = glyphsShapingMayChange(chosen);
    if (shaped.contains(0))
        return;
    m_missingGlyphAt = int(m_plannedFaces.size());
    m_plannedFaces.push_back({chosen, laidOut.baseline, std::move(shaped), m_direct->face(),
                              QString(), QString(), QByteArray()});
}

// A plan for the glyph of the planned face at `at`, for any thread's direct painter.
std::shared_ptr<const PlannedDrawing> FontRenderer::plannedDrawing(int unit, quint32 glyph,
                                                                   int at) const {
    const PlannedFace &face = m_plannedFaces.at(size_t(at));
    auto plan = std::make_shared<FallbackPlan>();
    plan->unit = unit;
    plan->glyph = glyph;
    plan->face = face.direct;
    plan->baseline = face.baseline;
    plan->family = face.family;
    plan->style = face.style;
    plan->file = face.file;
    plan->plannedFace = at;
    return plan;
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
    if (const auto *laidOut = dynamic_cast<const LaidOutPlan *>(&planned)) {
        *out = drawLaidOut(*laidOut);
        return true;
    }
    const auto &plan = static_cast<const FallbackPlan &>(planned);
    DirectPainter *painter = planPainter(plan.face);
    LaidOutUnit unit;
    unit.lone = true;
    unit.glyph = plan.glyph;
    unit.baseline = plan.baseline;
    if (!painter || !painter->paint(unit, out))
        return false;
    ++m_directlyDrawn;
    storeAtFileDepth(m_font->settings, out);
    plan.name(out, m_font->settings.glyphHeight / 2);
    return true;
}

// The plan's glyph run as layout gives it, drawn by Qt: this thread owns the face.
GlyphBitmap FontRenderer::drawPlanInOrder(const PlannedDrawing &planned) {
    if (const auto *laidOut = dynamic_cast<const LaidOutPlan *>(&planned))
        return drawLaidOut(*laidOut);
    const auto &plan = static_cast<const FallbackPlan &>(planned);
    LaidOutUnit unit;
    unit.lone = true;
    unit.face = m_plannedFaces.at(size_t(plan.plannedFace)).face;
    unit.glyph = plan.glyph;
    unit.baseline = plan.baseline;
    unit.family = plan.family;
    GlyphBitmap drawn;
    m_qt.paint(unit, &drawn);
    storeAtFileDepth(m_font->settings, &drawn);
    plan.name(&drawn, m_font->settings.glyphHeight / 2);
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
