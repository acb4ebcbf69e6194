#pragma once

#include "render/glyphdiagnostics.h"
#include "render/glyphrenderer.h"
#include "render/inkscan.h"
#include "render/rendersetup.h"

#include <QGlyphRun>
#include <QHash>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QRawFont>
#include <memory>

class DirectDrawer;

// One glyph of face at the pen's origin on the baseline: a run as layout makes it.
QGlyphRun glyphRunAtPen(const QRawFont &face, quint32 glyph, qreal baseline);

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

    // The run drawn once through Qt at the pen's origin; the cell it leaves (for calibrating).
    const QImage &drawRunAtPen(const QGlyphRun &run);
    // The run rendered through Qt as render() stores a glyph.
    GlyphBitmap renderRunWithQt(const QGlyphRun &run);

    const RenderSettings &settings() const { return m_setup->settings; }

    // How many of the glyphs rendered so far FreeType drew directly.
    int directlyDrawn() const { return m_directlyDrawn; }

    // The face the font chose, without fallback, and the baseline it draws on.
    const QRawFont &chosenFace() const { return m_chosen; }
    // Its family as the font database spells it (the face itself may carry a substitute's
    // name in lower case).
    const QString &chosenFamily() const { return m_chosenFamily; }
    qreal baseline() const { return m_baseline; }

    // Whether the chosen face draws the character alone, without layout: it maps it, and the
    // character is one whose shaping cannot change that glyph. Sets the glyph when it does.
    bool isDrawnByChosenFace(QChar character, quint32 *glyph) const;

    // Whether layout draws each sample character that the chosen face maps with the face's
    // character-map glyph at the pen's origin, as a render that skips layout draws it.
    bool layoutKeepsCharacterMap();

private:
    bool mapsAlone(QChar character, quint32 *glyph) const;
    QList<QGlyphRun> glyphRunsFor(const QString &text);
    QGlyphRun chosenGlyphRun(quint32 glyph) const;
    QList<QGlyphRun> layOut(const QString &text);
    QString faceOf(const QList<QGlyphRun> &runs) const;
    void drawRuns(const QList<QGlyphRun> &runs, int shiftLeft);
    InkSpan drawTrimmed(const QList<QGlyphRun> &runs);
    DirectDrawer *drawerFor(const QList<QGlyphRun> &runs, quint32 *glyph, int *baseline);
    DirectDrawer *fallbackDrawer(const QRawFont &face, qreal baseline);
    GlyphBitmap directlyDrawn(GlyphBitmap drawn, const QString &text, const QString &face);
    GlyphBitmap drawnThroughQt(const QList<QGlyphRun> &runs, const QString &face);

    std::shared_ptr<const RenderSetup> m_setup;
    QImage m_cell;
    QPainter m_painter;
    QFont m_font;      // the sized font, resolved for the cell's resolution
    QRawFont m_chosen; // the face that font chose, without fallback
    QString m_chosenFamily;
    qreal m_baseline = 0;
    std::unique_ptr<DirectDrawer> m_direct;                          // the chosen face's
    QHash<QString, std::shared_ptr<DirectDrawer>> m_fallbackDrawers; // null: Qt draws it
    int m_directlyDrawn = 0;
};
