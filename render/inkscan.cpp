#include "render/inkscan.h"

#include "render/cellpixels.h"

// Row by row rather than column by column: each row only needs looking at left of the
// lowest ink column and right of the highest found so far, and rows are contiguous.
InkSpan findInkColumns(const QImage &cell) {
    const QImage rgb16 = cell.convertToFormat(QImage::Format_RGB16);
    const int width = rgb16.width();
    int left = width;
    int right = -1;
    for (int y = 0; y < rgb16.height() && (left > 0 || right < width - 1); ++y) {
        const quint16 *line = rgb16Line(rgb16.constScanLine(y));
        for (int x = 0; x < left; ++x) {
            if (line[x] != kBlankRgb16) {
                left = x;
                break;
            }
        }
        for (int x = width - 1; x > right; --x) {
            if (line[x] != kBlankRgb16) {
                right = x;
                break;
            }
        }
    }
    if (right < 0)
        return {0, width};
    return {left, right};
}

namespace {

// The width is read once: QImage::width() is a call, too slow for every pixel.
bool rowHasInk(const QImage &cell, int width, int y) {
    const quint16 *line = rgb16Line(cell.constScanLine(y));
    for (int x = 0; x < width; ++x) {
        if (line[x] != kBlankRgb16)
            return true;
    }
    return false;
}

} // namespace

InkRows findInkRows(const QImage &cell) {
    const int width = cell.width();
    InkRows rows{0, cell.height() - 1};
    while (rows.top <= rows.bottom && !rowHasInk(cell, width, rows.top))
        ++rows.top;
    if (rows.top > rows.bottom)
        return {};
    while (!rowHasInk(cell, width, rows.bottom))
        --rows.bottom;
    return rows;
}
