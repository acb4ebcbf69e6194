#pragma once

#include "render/loneglyphs.h"
#include "render/rendersettings.h"

#include <QFont>
#include <QGlyphRun>
#include <QImage>
#include <QList>
#include <QRawFont>
#include <QString>

// A unit laid out in the cell: what drawText would draw at the cell's top left.
struct LaidOutUnit {
    // The glyph runs; empty when the character map gave a lone glyph (see glyphRuns()).
    QList<QGlyphRun> runs;
    // One glyph at the pen's origin, as the character map gives it or as layout gave it: its
    // face, its glyph and the baseline it sits on. The direct path draws only such units.
    bool lone = false;
    QRawFont face;
    quint32 glyph = 0;
    qreal baseline = 0;
    // The family the diagnostics name (see GlyphDiagnostics::face).
    QString family;

    // The runs to draw, the lone glyph's made when the character map gave it.
    QList<QGlyphRun> glyphRuns() const;
};

// Which characters skip layout: simple characters the chosen face maps to a glyph that its
// default features leave alone, which layout would draw unchanged at the pen's origin.
struct CharacterMapShortcut {
    // Layout does give such sample characters their character-map glyphs; when it does not,
    // every character is laid out.
    bool enabled = false;
    ShapedGlyphs changedByShaping; // the chosen face's glyphs that must be laid out
};

// Lays units out into glyph runs as drawText would, for one thread: with the character map
// alone where the shortcut allows, through Qt's layout (fallback faces included) otherwise.
// Owns the font resolved for the cell's resolution and the chosen face of that font.
class GlyphLayout {
public:
    GlyphLayout(const RenderSettings &settings, const QFont &font,
                const CharacterMapShortcut &shortcut = {});

    // False for a cell of no pixels: nothing can be laid out in it.
    bool isValid() const { return !m_device.isNull(); }

    // The text as drawText lays it out at the cell's top left.
    LaidOutUnit layOut(const QString &text);

    // Whether the character skips layout: the shortcut is enabled, the character is simple,
    // and the chosen face maps it to a glyph shaping cannot change. Sets the glyph when so.
    bool takesShortcut(QChar character, quint32 *glyph) const;

    // Whether layout draws each sample character that the shortcut would take (were it
    // enabled) with the face's character-map glyph at the pen's origin, as the shortcut draws
    // it.
    bool keepsCharacterMap();

    // The face the font chose, without fallback, and the baseline it draws on.
    const QRawFont &chosenFace() const { return m_chosen; }
    // Its family as the font database spells it (the face itself may carry a substitute's
    // name in lower case).
    const QString &chosenFamily() const { return m_chosenFamily; }
    qreal baseline() const { return m_baseline; }
    // The sized font, resolved for the cell's resolution.
    const QFont &font() const { return m_font; }

private:
    bool mapsAlone(QChar character, quint32 *glyph) const;
    QList<QGlyphRun> runQtLayout(const QString &text);
    QString familyOf(const QList<QGlyphRun> &runs) const;

    QImage m_device; // the cell's resolution, for the font and the layout
    QFont m_font;    // the sized font, resolved for that resolution
    QRawFont m_chosen;
    QString m_chosenFamily;
    qreal m_baseline = 0;
    CharacterMapShortcut m_shortcut;
};
