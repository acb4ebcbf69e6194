#pragma once

#include <QGlyphRun>
#include <QImage>
#include <QList>
#include <QPointF>

// Whether the runs, drawn at origin on `cell` (an image of the cell's size and resolution),
// put ink above, below or right of it: ink that the cell cuts off. Only when their glyphs'
// boxes reach past the cell are they drawn again, into a scratch image that holds them and
// shares the cell's left edge. Qt draws the same pixels there: a pen moved down by whole
// pixels rasterises alike, but one moved sideways does not, so ink left of the cell (a
// glyph's own overhang left of its pen) is not looked at.
bool inkBeyondCell(const QImage &cell, const QList<QGlyphRun> &runs, const QPointF &origin);
