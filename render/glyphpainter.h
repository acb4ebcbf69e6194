#pragma once

#include "render/glyphbitmap.h"
#include "render/glyphlayout.h"

// Draws a laid-out unit into the cell and stores it as a font file does: ink moved to column
// 0, packed at 4 bits a pixel to the stored length, with its advance and whether the cell is
// blank or cuts ink off (the diagnostics' face is layout's to say). Two painters make the
// same bytes: Qt's, which draws anything, and the direct FreeType one, which draws a lone
// glyph of a face whose calibration it passed.
class GlyphPainter {
public:
    virtual ~GlyphPainter() = default;

    // False when this painter cannot make Qt's bytes for the unit: Qt's must draw it then.
    virtual bool paint(const LaidOutUnit &unit, GlyphBitmap *out) = 0;
};
