#pragma once

#include <QBitArray>
#include <QChar>

class QRawFont;

// Whether a character is one that layout draws, standing alone, as the glyph the character
// map gives it at the pen's origin, as far as the character tells: a letter, digit,
// punctuation mark or symbol (not a mark, space, control or format character, nor a
// surrogate) of a script that HarfBuzz shapes with its default shaper. What the face's own
// features do to its glyph is the face's to tell (glyphsShapingMayChange).
bool isSimpleCharacter(QChar character);

// The glyphs of a face that the OpenType features Qt's shaping applies by default might
// replace or move even when their character stands alone (glyph composition, localized forms,
// contextual alternates, single positioning ...), for the scripts of the simple characters.
struct ShapedGlyphs {
    // The face has layout tables HarfBuzz prefers to OpenType's (AAT, Graphite), not read
    // here: any glyph may change.
    bool all = false;
    QBitArray glyphs; // bit g: glyph g may change

    bool contains(quint32 glyph) const {
        return all || (glyph < quint32(glyphs.size()) && glyphs.testBit(int(glyph)));
    }
};

// Read from the face's tables: the input coverage of the GSUB lookups, and of the GPOS
// lookups that can move a lone glyph (single and contextual positioning), that HarfBuzz's
// shape plans for those scripts hold in the default language, as Qt's layout shapes them.
ShapedGlyphs glyphsShapingMayChange(const QRawFont &face);
