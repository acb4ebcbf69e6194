#pragma once

#include <QChar>
#include <QFont>

class QRawFont;

// The face Qt's layout gives a character the chosen face lacks, asked of this thread's font
// engine the way layout asks it: Qt's own loop over its fallback families (those it has
// loaded answer from their character maps, the others from fontconfig's character set of
// their family, and the first with a glyph wins and is loaded). Asking changes the thread's
// font state exactly as laying the character out does, so asked in list order it gives every
// character the face a drawing of the list one after another gives it, history included.
// For one thread, like the layout.
class FallbackChoice {
public:
    // The font resolved for the cell's resolution, as GlyphLayout holds it.
    explicit FallbackChoice(const QFont &font) : m_font(font) {}

    struct Choice {
        const void *face = nullptr; // the fallback face's engine; null: no face has it
        quint32 glyph = 0;
    };
    // Only for a character the chosen face does not map.
    Choice choose(QChar character) const;

    // The engine of a face as Choice::face names it.
    static const void *faceOf(const QRawFont &face);

private:
    QFont m_font;
};
