#include "render/inkbeyondcell.h"

#include "render/cellpixels.h"

#include <QPainter>
#include <QRawFont>
#include <QVector>

namespace {

constexpr QRgb kInk = 0xFFFFFFFF;
// A scratch image larger than this each way is not drawn: glyphs that reach so far beyond
// a cell of at most 256 pixels are cut off by it.
constexpr int kLargestScratchSide = 4096;

// The pixels the runs' glyphs may ink, from their boxes. Qt draws a glyph whose pen is not
// at a whole pixel one pixel wider to the right.
QRect glyphBoxes(const QList<QGlyphRun> &runs, const QPointF &origin) {
    QRectF reach;
    for (const QGlyphRun &run : runs) {
        const QRawFont face = run.rawFont();
        const QVector<quint32> glyphs = run.glyphIndexes();
        const QVector<QPointF> positions = run.positions();
        for (int i = 0; i < glyphs.size() && i < positions.size(); ++i)
            reach |= face.boundingRect(glyphs.at(i)).translated(positions.at(i) + origin);
    }
    return reach.toAlignedRect().adjusted(0, 0, 1, 0);
}

bool hasInkOutside(const QImage &scratch, const QRect &cell) {
    const int width = scratch.width(); // a call: read once, not for every pixel
    const int height = scratch.height();
    const int cellLeft = cell.left();
    const int cellRight = cell.right();
    for (int y = 0; y < height; ++y) {
        const quint16 *line = rgb16Line(scratch.constScanLine(y));
        const bool besideCell = y >= cell.top() && y <= cell.bottom();
        for (int x = 0; x < width; ++x) {
            if (besideCell && x == cellLeft) {
                x = cellRight;
                continue;
            }
            if (line[x] != kBlankRgb16)
                return true;
        }
    }
    return false;
}

} // namespace

bool inkBeyondCell(const QImage &cell, const QList<QGlyphRun> &runs, const QPointF &origin) {
    QRect boxes = glyphBoxes(runs, origin);
    boxes.setLeft(qMax(boxes.left(), 0));
    if (boxes.isEmpty() || cell.rect().contains(boxes))
        return false;
    const QRect reach = boxes.united(cell.rect());
    if (reach.width() > kLargestScratchSide || reach.height() > kLargestScratchSide)
        return true;
    QImage scratch(reach.size(), QImage::Format_RGB16);
    scratch.setDotsPerMeterX(cell.dotsPerMeterX());
    scratch.setDotsPerMeterY(cell.dotsPerMeterY());
    scratch.fill(0);
    QPainter painter(&scratch);
    painter.setPen(QColor(kInk));
    const QPointF down = origin + QPointF(0, -reach.top());
    for (const QGlyphRun &run : runs)
        painter.drawGlyphRun(down, run);
    painter.end();
    return hasInkOutside(scratch, cell.rect().translated(0, -reach.top()));
}
