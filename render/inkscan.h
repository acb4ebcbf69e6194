#pragma once

#include <QImage>

// The columns of a cell that hold ink: the lowest and the highest. A cell without ink gives
// left 0 and right = the cell's width, so that its advance is width + 1.
struct InkSpan {
    int left = 0;
    int right = 0;
    int advance() const { return right - left + 1; }
};

// A pixel is ink when QImage::pixel would report anything but opaque black (0xFF000000).
// A cell in another format than Format_RGB16 is converted to it first.
InkSpan findInkColumns(const QImage &cell);

// The first and last rows of a Format_RGB16 cell that hold ink; 0 and -1 when none do.
struct InkRows {
    int top = 0;
    int bottom = -1;
};
InkRows findInkRows(const QImage &cell);
