#pragma once

#include "render/glyphdiagnostics.h"
#include "render/glyphrenderer.h"
#include "render/rendersetup.h"

#include <QGlyphRun>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QRawFont>
#include <memory>

class DirectDrawer;

// Renders glyph after glyph for one thread: the cell image, its painter and the sized font
// are made once and reused. Owned by one thread for a whole generation (or a stretch of it);
// any number of rasterizers may share one RenderSetup.
class GlyphRasterizer {
public:
    explicit GlyphRasterizer(std::shared_ptr<const RenderSetup> setup);
    ~GlyphRasterizer();
    GlyphRasterizer(const GlyphRasterizer &) = delete;
    GlyphRasterizer &operator=(const GlyphRasterizer &) = delete;

    // The UTF-16 unit's glyph as a font file stores it (makeGlyphData's result), with its
    // diagnostics. Empty bytes above kHighestRenderableCode and for a negative code.
    GlyphBitmap render(int unit);

    // The cell of text drawn once, its pen moved shiftLeft pixels left of the cell's edge.
    QImage drawCell(const QString &text, int shiftLeft);

    // Text drawn, its ink moved to column 0, and its advance: always through Qt.
    RenderedGlyph renderWithQt(const QString &text);

    // How many of the glyphs rendered so far FreeType drew directly.
    int directlyDrawn() const { return m_directlyDrawn; }

    // The face the font chose, without fallback, and the baseline it draws on.
    const QRawFont &chosenFace() const { return m_chosen; }
    qreal baseline() const { return m_baseline; }

    // Whether the chosen face draws the character alone, without layout: it maps it, and the
    // character is one whose shaping cannot change that glyph. Sets the glyph when it does.
    bool isDrawnByChosenFace(QChar character, quint32 *glyph) const;

private:
    QList<QGlyphRun> glyphRunsFor(const QString &text);
    QGlyphRun chosenGlyphRun(quint32 glyph) const;
    QList<QGlyphRun> layOut(const QString &text);
    void drawRuns(const QList<QGlyphRun> &runs, int shiftLeft);
    int drawTrimmed(const QList<QGlyphRun> &runs, GlyphDiagnostics *diagnostics);
    bool isChosenGlyphAtPen(const QList<QGlyphRun> &runs, quint32 *glyph) const;
    GlyphBitmap directlyDrawn(GlyphBitmap drawn, const QString &text);

    std::shared_ptr<const RenderSetup> m_setup;
    QImage m_cell;
    QPainter m_painter;
    QFont m_font;      // the sized font, resolved for the cell's resolution
    QRawFont m_chosen; // the face that font chose, without fallback
    QString m_chosenFamily;
    qreal m_baseline = 0;
    std::unique_ptr<DirectDrawer> m_direct;
    int m_directlyDrawn = 0;
};
