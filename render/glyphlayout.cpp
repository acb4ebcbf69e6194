#include "render/glyphlayout.h"

#include "render/faceidentity.h"
#include "render/loneglyphs.h"
#include "render/samplecharacters.h"

#include <QFontInfo>
#include <QTextLayout>
#include <QVector>

namespace {

// One glyph of face at the pen's origin on the baseline: a run as layout makes it.
QGlyphRun glyphRunAtPen(const QRawFont &face, quint32 glyph, qreal baseline) {
    QGlyphRun run;
    run.setRawFont(face);
    run.setGlyphIndexes({glyph});
    run.setPositions({QPointF(0, baseline)});
    return run;
}

} // namespace

QList<QGlyphRun> LaidOutUnit::glyphRuns() const {
    if (runs.isEmpty() && lone)
        return {glyphRunAtPen(face, glyph, baseline)};
    return runs;
}

GlyphLayout::GlyphLayout(const RenderSettings &settings, const QFont &font,
                         const CharacterMapShortcut &shortcut)
    : m_device(newCellImage(settings)), m_shortcut(shortcut) {
    if (m_device.isNull())
        return;
    // A font resolved for the image: its pixel size comes from the cell's resolution, as the
    // painter's does, not from the screen's (offscreen, 24 points would be 33 pixels).
    m_font = QFont(font, &m_device);
    m_chosen = QRawFont::fromFont(m_font);
    m_chosenFamily = QFontInfo(m_font).family();
    m_baseline = m_chosen.ascent();
}

bool GlyphLayout::takesShortcut(QChar character, quint32 *glyph) const {
    return m_shortcut.enabled && mapsAlone(character, glyph);
}

// A simple character the chosen face maps to a glyph that no default feature of the face may
// change.
bool GlyphLayout::mapsAlone(QChar character, quint32 *glyph) const {
    if (!isSimpleCharacter(character) || !m_chosen.isValid())
        return false;
    int glyphCount = 1;
    return m_chosen.glyphIndexesForChars(&character, 1, glyph, &glyphCount) && glyphCount == 1 &&
           *glyph != 0 && !m_shortcut.changedByShaping.contains(*glyph);
}

bool GlyphLayout::keepsCharacterMap() {
    for (const QChar character : sampleCharacters()) {
        quint32 glyph = 0;
        if (!mapsAlone(character, &glyph))
            continue;
        const QList<QGlyphRun> runs = runQtLayout(QString(character));
        if (runs.size() != 1 || runs.first().rawFont() != m_chosen ||
            runs.first().glyphIndexes() != QVector<quint32>{glyph} ||
            runs.first().positions() != QVector<QPointF>{QPointF(0, m_baseline)})
            return false;
    }
    return true;
}

// Laid out for the image, as the painter lays out drawText: fallback faces included.
QList<QGlyphRun> GlyphLayout::runQtLayout(const QString &text) {
    QTextLayout layout(text, m_font, &m_device);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid())
        line.setLineWidth(m_device.width());
    layout.endLayout();
    return layout.glyphRuns();
}

// Glyph 0 of a face is its missing-glyph box: layout falls back to the chosen face's when no
// installed face has the character.
QString GlyphLayout::familyOf(const QList<QGlyphRun> &runs) const {
    for (const QGlyphRun &run : runs) {
        if (run.glyphIndexes().contains(0))
            return QString();
    }
    if (runs.isEmpty() || runs.first().rawFont() == m_chosen)
        return m_chosenFamily;
    return familyOfFace(runs.first().rawFont());
}

LaidOutUnit GlyphLayout::layOut(const QString &text) {
    LaidOutUnit unit;
    if (!isValid())
        return unit;
    if (text.size() == 1 && takesShortcut(text.at(0), &unit.glyph)) {
        unit.lone = true;
        unit.face = m_chosen;
        unit.baseline = m_baseline;
        unit.family = m_chosenFamily;
        return unit;
    }
    unit.runs = runQtLayout(text);
    unit.family = familyOf(unit.runs);
    if (unit.runs.size() == 1) {
        const QGlyphRun &run = unit.runs.first();
        const QVector<quint32> glyphs = run.glyphIndexes();
        const QVector<QPointF> positions = run.positions();
        if (glyphs.size() == 1 && positions.size() == 1 && positions.first().x() == 0) {
            unit.lone = true;
            unit.face = run.rawFont();
            unit.glyph = glyphs.first();
            unit.baseline = positions.first().y();
        }
    }
    return unit;
}
