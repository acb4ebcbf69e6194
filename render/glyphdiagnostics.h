#pragma once

#include <QImage>
#include <QString>

// What a render learns about one glyph besides its bitmap, for telling the user what the
// chosen face lacked and what the cell cut off.
struct GlyphDiagnostics {
    QString face;         // family of the face that drew the glyph: the chosen one or a fallback
    bool blank = false;   // nothing was drawn: no pixel of ink in the cell
    bool clipped = false; // ink in the first row, the last row or the last column of the cell
};

// Ink at an edge where a glyph that fits its cell never reaches: the top row, the bottom row,
// or (the ink having been moved to column 0) the right-most column. A cell in another format
// than Format_RGB16 is converted to it first.
bool isCellClipped(const QImage &cell);
