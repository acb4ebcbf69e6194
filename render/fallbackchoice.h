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
        // No face maps the character: layout draws the chosen face's missing-glyph box.
        bool missing = false;
    };
    // Only for a character the chosen face does not map.
    Choice choose(QChar character) const;

    // The engine of a face as Choice::face names it.
    static const void *faceOf(const QRawFont &face);

    // Where a face that layout drew the character with stands in Qt's list of faces for the
    // character's script (0: the chosen face); -1 when it is not there.
    int slotOf(QChar character, const QRawFont &face) const;
    // The face at that place in this thread's list, loaded if it is not yet: the face Qt
    // loads for that family on any thread. Only for a script and place slotOf gave.
    QRawFont faceAt(int script, int slot) const;
    // The script whose list layout takes the character's face from.
    static int scriptOf(QChar character);

private:
    QFont m_font;
};
