#include "render/qtpainter.h"

#include "render/cellpacking.h"
#include "render/inkbeyondcell.h"

#include <cstring>

namespace {

constexpr QRgb kInk = 0xFFFFFFFF;

} // namespace

QtPainter::QtPainter(const RenderSettings &settings)
    : m_settings(settings), m_cell(newCellImage(settings)) {
    if (m_cell.isNull())
        return;
    m_painter.begin(&m_cell);
    m_painter.setPen(QColor(kInk));
}

const QImage &QtPainter::draw(const QList<QGlyphRun> &runs, int shiftLeft) {
    if (m_cell.isNull())
        return m_cell;
    // Black, the background: zero in every 5-6-5 pixel.
    std::memset(m_cell.bits(), 0, size_t(m_cell.sizeInBytes()));
    m_problem = m_faceFileGlyphs.problemOf(runs);
    if (!m_problem.isEmpty())
        return m_cell;
    for (const QGlyphRun &run : runs)
        m_painter.drawGlyphRun(QPointF(-shiftLeft, -m_settings.shiftUp), run);
    return m_cell;
}

// Draws the runs, finds their ink and draws them again moved left by the ink's first column;
// the cell holds the result. The second drawing is a drawing of its own, not the first one
// shifted: Qt places a glyph whose pen is not at x = 0 a 1/64 pixel further right, which
// rasterises differently. Returns the ink's columns as the first drawing found them.
InkSpan QtPainter::drawTwice(const QList<QGlyphRun> &runs) {
    draw(runs, 0);
    const InkSpan ink = findInkColumns(m_cell);
    if (ink.left > 0)
        draw(runs, ink.left);
    return ink;
}

RenderedGlyph QtPainter::drawTrimmed(const QList<QGlyphRun> &runs) {
    if (m_cell.isNull())
        return {m_cell, 0};
    const int advance = drawTwice(runs).advance();
    return {m_cell.copy(), advance};
}

bool QtPainter::paint(const LaidOutUnit &unit, GlyphBitmap *out) {
    if (m_cell.isNull())
        return false;
    const QList<QGlyphRun> runs = unit.glyphRuns();
    const InkSpan ink = drawTwice(runs);
    out->problem = m_problem;
    if (!m_problem.isEmpty()) {
        out->bytes =
            QByteArray(paddedBitmapLength(m_settings.glyphWidth, m_settings.glyphHeight), '\0');
        return true;
    }
    out->advance = ink.advance();
    out->diagnostics.blank = ink.right >= m_cell.width();
    out->diagnostics.clipped = inkBeyondCell(m_cell, runs, QPointF(-ink.left, -m_settings.shiftUp));
    const InkRows rows = findInkRows(m_cell);
    out->diagnostics.inkTop = rows.top;
    out->diagnostics.inkBottom = rows.bottom;
    out->bytes =
        packCell(m_cell, paddedBitmapLength(m_settings.glyphWidth, m_settings.glyphHeight));
    return true;
}
