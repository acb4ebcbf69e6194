/*
 * Looks for ink along a cell's border by comparing 16-bit pixels with the blank value, stopping at
 * the first inked one.
 */
#include "render/glyphdiagnostics.h"

#include "render/cellpixels.h"

namespace {

bool rowHasInk(const QImage &rgb16, int y) {
    const quint16 *line = rgb16Line(rgb16.constScanLine(y));
    for (int x = 0; x < rgb16.width(); ++x) {
        if (line[x] != kBlankRgb16)
            return true;
    }
    return false;
}

bool lastColumnHasInk(const QImage &rgb16) {
    const int last = rgb16.width() - 1;
    for (int y = 0; y < rgb16.height(); ++y) {
        if (rgb16Line(rgb16.constScanLine(y))[last] != kBlankRgb16)
            return true;
    }
    return false;
}

} // namespace

bool isCellClipped(const QImage &cell) {
    // A null image has no rows to scan: its last row would be -1.
    if (cell.isNull())
        return false;
    const QImage rgb16 = cell.convertToFormat(QImage::Format_RGB16);
    return rowHasInk(rgb16, 0) || rowHasInk(rgb16, rgb16.height() - 1) || lastColumnHasInk(rgb16);
}
