#include "render/glyphlayout.h"

#include "render/samplecharacters.h"

#include <QFontInfo>
#include <QTextLayout>
#include <QVector>

namespace {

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

QGlyphRun glyphRunAtPen(const QRawFont &face, quint32 glyph, qreal baseline) {
    QGlyphRun run;
    run.setRawFont(face);
    run.setGlyphIndexes({glyph});
    run.setPositions({QPointF(0, baseline)});
    return run;
}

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

bool GlyphLayout::mapsAlone(QChar character, quint32 *glyph) const {
    if (!isSimpleCharacter(character) || !m_chosen.isValid())
        return false;
    int glyphCount = 1;
    return m_chosen.glyphIndexesForChars(&character, 1, glyph, &glyphCount) && glyphCount == 1 &&
           *glyph != 0;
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
    return runs.first().rawFont().familyName();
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
