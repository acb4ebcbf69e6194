#pragma once

#include "render/facefilecheck.h"
#include "render/glyphpainter.h"
#include "render/inkscan.h"
#include "render/rendersettings.h"

#include <QGlyphRun>
#include <QImage>
#include <QList>
#include <QPainter>

// Qt's painter: one cell image and a QPainter on it, reused glyph after glyph by one thread.
// A glyph is drawn twice, as renderGlyph specifies: once to find its ink, once moved left by
// the ink's first column.
class QtPainter final : public GlyphPainter {
public:
    explicit QtPainter(const RenderSettings &settings);
    QtPainter(const QtPainter &) = delete;
    QtPainter &operator=(const QtPainter &) = delete;

    // False for a cell of no pixels.
    bool isValid() const { return !m_cell.isNull(); }
    const RenderSettings &settings() const { return m_settings; }

    // Always true for a valid painter. A glyph Qt must not draw (see FaceFileGlyphs) leaves
    // the cell blank and its refusal in out's problem.
    bool paint(const LaidOutUnit &unit, GlyphBitmap *out) override;

    // The runs drawn once, the pen shiftLeft pixels left of the cell's edge (and the settings'
    // shiftUp above its top): the cell they leave (until the next drawing). Nothing is drawn
    // when problem() says why not.
    const QImage &draw(const QList<QGlyphRun> &runs, int shiftLeft);
    // Why the last drawing drew nothing: a glyph of a face file that reaches too far.
    const QString &problem() const { return m_problem; }

    // The runs drawn, their ink moved to column 0, and its advance.
    RenderedGlyph drawTrimmed(const QList<QGlyphRun> &runs);

private:
    InkSpan drawTwice(const QList<QGlyphRun> &runs);

    RenderSettings m_settings;
    QImage m_cell;
    QPainter m_painter;
    FaceFileGlyphs m_faceFileGlyphs;
    QString m_problem;
};
