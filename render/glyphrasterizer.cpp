#include "render/glyphrasterizer.h"

#include "render/cellpixels.h"
#include "render/directcalibration.h"
#include "render/directface.h"
#include "render/inkbeyondcell.h"
#include "render/samplecharacters.h"

#include <QFontInfo>
#include <QTextLayout>
#include <QVector>
#include <cstring>

namespace {

constexpr QRgb kInk = 0xFFFFFFFF;
constexpr double kMetresPerInch = 0.0254;

QImage newCell(const RenderSettings &settings) {
    QImage cell(settings.glyphWidth, settings.glyphHeight, QImage::Format_RGB16);
    const int dotsPerMetre = qRound(settings.dotsPerInch / kMetresPerInch);
    cell.setDotsPerMeterX(dotsPerMetre);
    cell.setDotsPerMeterY(dotsPerMetre);
    return cell;
}

bool isSpace(const QString &text) {
    return text == QLatin1String(" ");
}

// Scripts that HarfBuzz shapes with its default shaper and that no feature it applies by
// default changes when a character stands alone. Joining, reordering and syllable scripts
// can choose another glyph than the character map's even for one character.
bool isShapedAlone(QChar character) {
    const ushort unit = character.unicode();
    // Conjoining jamo get the Hangul shaper's jamo features; precomposed syllables do not.
    if ((unit >= 0x1100 && unit <= 0x11FF) || (unit >= 0xA960 && unit <= 0xA97F) ||
        (unit >= 0xD7B0 && unit <= 0xD7FF))
        return false;
    switch (character.script()) {
    case QChar::Script_Common:
    case QChar::Script_Latin:
    case QChar::Script_Greek:
    case QChar::Script_Cyrillic:
    case QChar::Script_Armenian:
    case QChar::Script_Georgian:
    case QChar::Script_Han:
    case QChar::Script_Hiragana:
    case QChar::Script_Katakana:
    case QChar::Script_Bopomofo:
    case QChar::Script_Hangul:
    case QChar::Script_Yi:
    case QChar::Script_Ethiopic:
    case QChar::Script_Cherokee:
    case QChar::Script_CanadianAboriginal:
    case QChar::Script_Ogham:
    case QChar::Script_Runic:
    case QChar::Script_Braille:
    case QChar::Script_Coptic:
    case QChar::Script_Glagolitic:
    case QChar::Script_Vai:
    case QChar::Script_Lisu:
        return true;
    default:
        return false;
    }
}

// Characters that layout draws as the glyph the character map gives, at the pen position:
// letters, digits, punctuation and symbols. Marks are positioned against a base, spaces and
// control or format characters are treated specially, and surrogates are no characters.
bool isSimpleCharacter(QChar character) {
    switch (character.category()) {
    case QChar::Letter_Uppercase:
    case QChar::Letter_Lowercase:
    case QChar::Letter_Titlecase:
    case QChar::Letter_Modifier:
    case QChar::Letter_Other:
    case QChar::Number_DecimalDigit:
    case QChar::Number_Letter:
    case QChar::Number_Other:
    case QChar::Punctuation_Connector:
    case QChar::Punctuation_Dash:
    case QChar::Punctuation_Open:
    case QChar::Punctuation_Close:
    case QChar::Punctuation_InitialQuote:
    case QChar::Punctuation_FinalQuote:
    case QChar::Punctuation_Other:
    case QChar::Symbol_Math:
    case QChar::Symbol_Currency:
    case QChar::Symbol_Modifier:
    case QChar::Symbol_Other:
    case QChar::Other_PrivateUse:
        return isShapedAlone(character);
    default:
        return false;
    }
}

} // namespace

GlyphRasterizer::GlyphRasterizer(std::shared_ptr<const RenderSetup> setup)
    : m_setup(std::move(setup)), m_cell(newCell(m_setup->settings)) {
    if (m_cell.isNull())
        return;
    // A font resolved for the image: its pixel size comes from the cell's resolution, as the
    // painter's does, not from the screen's (offscreen, 24 points would be 33 pixels).
    m_font = QFont(m_setup->font, &m_cell);
    m_chosen = QRawFont::fromFont(m_font);
    m_chosenFamily = QFontInfo(m_font).family();
    m_baseline = m_chosen.ascent();
    m_painter.begin(&m_cell);
    m_painter.setPen(QColor(kInk));
    m_painter.setFont(m_font);
    if (m_setup->direct) {
        m_direct = std::make_unique<DirectDrawer>(m_setup->direct, m_setup->settings);
        if (!m_direct->isValid())
            m_direct.reset();
    }
}

GlyphRasterizer::~GlyphRasterizer() = default;

bool GlyphRasterizer::isDrawnByChosenFace(QChar character, quint32 *glyph) const {
    return m_setup->layoutKeepsCharacterMap && mapsAlone(character, glyph);
}

bool GlyphRasterizer::mapsAlone(QChar character, quint32 *glyph) const {
    if (!isSimpleCharacter(character) || !m_chosen.isValid())
        return false;
    int glyphCount = 1;
    return m_chosen.glyphIndexesForChars(&character, 1, glyph, &glyphCount) && glyphCount == 1 &&
           *glyph != 0;
}

bool GlyphRasterizer::layoutKeepsCharacterMap() {
    for (const QChar character : sampleCharacters()) {
        quint32 glyph = 0;
        if (!mapsAlone(character, &glyph))
            continue;
        const QList<QGlyphRun> runs = layOut(QString(character));
        if (runs.size() != 1 || runs.first().rawFont() != m_chosen ||
            runs.first().glyphIndexes() != QVector<quint32>{glyph} ||
            runs.first().positions() != QVector<QPointF>{QPointF(0, m_baseline)})
            return false;
    }
    return true;
}

QGlyphRun glyphRunAtPen(const QRawFont &face, quint32 glyph, qreal baseline) {
    QGlyphRun run;
    run.setRawFont(face);
    run.setGlyphIndexes({glyph});
    run.setPositions({QPointF(0, baseline)});
    return run;
}

QGlyphRun GlyphRasterizer::chosenGlyphRun(quint32 glyph) const {
    return glyphRunAtPen(m_chosen, glyph, m_baseline);
}

// Laid out for the image, as the painter lays out drawText: fallback faces included.
QList<QGlyphRun> GlyphRasterizer::layOut(const QString &text) {
    QTextLayout layout(text, m_font, &m_cell);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid())
        line.setLineWidth(m_cell.width());
    layout.endLayout();
    return layout.glyphRuns();
}

// The glyph runs drawText would draw at the top left of the cell. A character the chosen face
// draws alone needs no layout: its run is the character map's glyph on the baseline.
QList<QGlyphRun> GlyphRasterizer::glyphRunsFor(const QString &text) {
    quint32 glyph = 0;
    if (text.size() == 1 && isDrawnByChosenFace(text.at(0), &glyph))
        return {chosenGlyphRun(glyph)};
    return layOut(text);
}

void GlyphRasterizer::drawRuns(const QList<QGlyphRun> &runs, int shiftLeft) {
    // Black, the background: zero in every 5-6-5 pixel.
    std::memset(m_cell.bits(), 0, size_t(m_cell.sizeInBytes()));
    for (const QGlyphRun &run : runs)
        m_painter.drawGlyphRun(QPointF(-shiftLeft, 0), run);
}

QImage GlyphRasterizer::drawCell(const QString &text, int shiftLeft) {
    if (m_cell.isNull())
        return m_cell;
    drawRuns(glyphRunsFor(text), shiftLeft);
    return m_cell.copy();
}

// Draws the runs, finds their ink and draws them again moved left by the ink's first column;
// the cell holds the result. The second drawing is a drawing of its own, not the first one
// shifted: Qt places a glyph whose pen is not at x = 0 a 1/64 pixel further right, which
// rasterises differently. Returns the ink's columns as the first drawing found them.
InkSpan GlyphRasterizer::drawTrimmed(const QList<QGlyphRun> &runs) {
    drawRuns(runs, 0);
    const InkSpan ink = findInkColumns(m_cell);
    if (ink.left > 0)
        drawRuns(runs, ink.left);
    return ink;
}

// Glyph 0 of a face is its missing-glyph box: layout falls back to the chosen face's when no
// installed face has the character.
QString GlyphRasterizer::faceOf(const QList<QGlyphRun> &runs) const {
    for (const QGlyphRun &run : runs) {
        if (run.glyphIndexes().contains(0))
            return QString();
    }
    if (runs.isEmpty() || runs.first().rawFont() == m_chosen)
        return m_chosenFamily;
    return runs.first().rawFont().familyName();
}

RenderedGlyph GlyphRasterizer::renderWithQt(const QString &text) {
    if (m_cell.isNull())
        return {m_cell, 0};
    const int advance = drawTrimmed(glyphRunsFor(text)).advance();
    return {m_cell.copy(), isSpace(text) ? m_setup->settings.glyphHeight / 2 : advance};
}

const QImage &GlyphRasterizer::drawRunAtPen(const QGlyphRun &run) {
    drawRuns({run}, 0);
    return m_cell;
}

GlyphBitmap GlyphRasterizer::renderRunWithQt(const QGlyphRun &run) {
    return drawnThroughQt({run}, faceOf({run}));
}

GlyphBitmap GlyphRasterizer::drawnThroughQt(const QList<QGlyphRun> &runs, const QString &face) {
    GlyphBitmap drawn;
    const InkSpan ink = drawTrimmed(runs);
    drawn.advance = ink.advance();
    drawn.diagnostics.face = face;
    drawn.diagnostics.blank = ink.right >= m_cell.width();
    drawn.diagnostics.clipped = inkBeyondCell(m_cell, runs, QPointF(-ink.left, 0));
    drawn.bytes = packCell(
        m_cell, paddedBitmapLength(m_setup->settings.glyphWidth, m_setup->settings.glyphHeight));
    return drawn;
}

// The direct drawer for laid-out runs that are one glyph at the pen's origin (the glyph and
// its baseline set), of the chosen face or of a fallback face that passed its calibration;
// null when Qt must draw them.
DirectDrawer *GlyphRasterizer::drawerFor(const QList<QGlyphRun> &runs, quint32 *glyph,
                                         int *baseline) {
    if (runs.size() != 1)
        return nullptr;
    const QGlyphRun &run = runs.first();
    const QVector<quint32> glyphs = run.glyphIndexes();
    const QVector<QPointF> positions = run.positions();
    if (glyphs.size() != 1 || positions.size() != 1 || positions.first().x() != 0)
        return nullptr;
    *glyph = glyphs.first();
    *baseline = qRound(positions.first().y());
    const QRawFont face = run.rawFont();
    if (face == m_chosen)
        return positions.first().y() == m_baseline ? m_direct.get() : nullptr;
    return fallbackDrawer(face, positions.first().y());
}

DirectDrawer *GlyphRasterizer::fallbackDrawer(const QRawFont &face, qreal baseline) {
    if (!m_setup->fallbackFaces)
        return nullptr;
    const QString key = QStringLiteral("%1|%2|%3|%4|%5|%6")
                            .arg(face.familyName(), face.styleName())
                            .arg(face.pixelSize())
                            .arg(face.weight())
                            .arg(int(face.style()))
                            .arg(baseline);
    auto known = m_fallbackDrawers.constFind(key);
    if (known != m_fallbackDrawers.constEnd())
        return known.value().get();
    const auto verdict = m_setup->fallbackFaces->verdict(
        key, [&]() { return calibrateFace(*this, face, baseline, m_setup->font); });
    std::shared_ptr<DirectDrawer> drawer;
    if (verdict) {
        drawer = std::make_shared<DirectDrawer>(verdict, m_setup->settings);
        if (!drawer->isValid())
            drawer.reset();
    }
    m_fallbackDrawers.insert(key, drawer);
    return drawer.get();
}

GlyphBitmap GlyphRasterizer::directlyDrawn(GlyphBitmap drawn, const QString &text,
                                           const QString &face) {
    drawn.diagnostics.face = face;
    if (isSpace(text))
        drawn.advance = m_setup->settings.glyphHeight / 2;
    ++m_directlyDrawn;
    return drawn;
}

GlyphBitmap GlyphRasterizer::render(int unit) {
    if (unit < 0 || unit > kHighestRenderableCode || m_cell.isNull())
        return {};
    const QChar character{ushort(unit)};
    const QString text(character);
    quint32 glyph = 0;
    // A simple character of the chosen face needs neither layout nor, drawn directly, a run.
    const bool simple = isDrawnByChosenFace(character, &glyph);
    GlyphBitmap drawn;
    if (simple && m_direct && m_direct->render(glyph, qRound(m_baseline), &drawn))
        return directlyDrawn(std::move(drawn), text, m_chosenFamily);
    const QList<QGlyphRun> runs = simple ? QList<QGlyphRun>{chosenGlyphRun(glyph)} : layOut(text);
    int baseline = 0;
    DirectDrawer *direct = simple ? nullptr : drawerFor(runs, &glyph, &baseline);
    const QString face = simple ? m_chosenFamily : faceOf(runs);
    if (direct && direct->render(glyph, baseline, &drawn))
        return directlyDrawn(std::move(drawn), text, face);
    drawn = drawnThroughQt(runs, face);
    if (isSpace(text))
        drawn.advance = m_setup->settings.glyphHeight / 2;
    return drawn;
}
