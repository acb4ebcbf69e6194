#pragma once

#include "fontfile/generationresult.h"
#include "render/unitrenderer.h"

#include <QThread>
#include <QVector>
#include <memory>
#include <optional>

// Limits the threads a generation renders on; 0 (the default) lets renderThreadCount choose.
// The programs give the count per generation (GenerationControl::threads); this is for the
// tests and benchmarks that run whole generations through calls that take no control (the
// named builders, generateFontBytes) at a given number of threads.
void setRenderThreadLimit(int threads);

// Ends the render threads and deletes their pool, while the application is still whole: the
// programs call it at the end of main (a later generation would start a new pool). Without
// it the pool goes when the application object is destroyed.
void shutDownRenderPool();

// The threads a generation renders on now: the limit set, or by default the fewer of the cores
// this process may run on and the count that measured fastest; 1 when fonts cannot be drawn
// off the GUI thread.
int renderThreadCount();

// How far, in units, a stream's renderers may run ahead of the reader unless told otherwise:
// far enough that no thread waits on one slow unit (a character Qt lays out with a fallback
// face it has still to load takes thousands of times a direct glyph).
constexpr int kSmallestRenderWindow = 2048;

// The window for a file's glyphs of bitmapLength bytes: as many as 16 MiB of them, from
// kSmallestRenderWindow to 32,768 units. The ordered renderer then goes on past a block of
// characters the chosen face has (21,000 ideographs in a CJK face) while the others draw it:
// with 2,048 units it waited, and UNICODE 32 x 32 in Noto Serif CJK SC took 1.4 times the wall.
int renderWindow(int bitmapLength);

// The glyphs of a list of UTF-16 units, handed out one by one in list order, each the glyph
// a drawing of the whole list, one unit after another on one new thread, gives it: on any
// number of threads, and whatever the threads drew before. The units whose glyph depends on
// what was drawn before them (see UnitRendererFactory::dependsOnHistory) go in list order
// through one thread of the stream's own, which draws each or hands out a plan for it; every
// other unit, and every plan, is drawn in any order by helpers on the render pool (the
// project's own, never Qt's shared one, so a generation may itself run on a pool thread), in
// batches, and by the reading thread whenever its next glyph is not ready. The glyphs wait in
// a window of `window` units until read in list order. Each thread renders with a renderer the
// factory makes for it; what a renderer throws is thrown again by next().
class GlyphStream {
public:
    GlyphStream(std::shared_ptr<const UnitRendererFactory> renderers, QVector<int> units,
                const GenerationControl &control = {}, int window = kSmallestRenderWindow);
    // Stops the renderers and waits for those that started; none is left running.
    ~GlyphStream();
    GlyphStream(const GlyphStream &) = delete;
    GlyphStream &operator=(const GlyphStream &) = delete;

    // The glyph of the next unit (makeGlyphData's bytes and advance, with what the render
    // learnt about it). Call at most once per unit. Once
    // the control is cancelled it returns at once, possibly with an empty glyph.
    GlyphBitmap next();

    // The family the font resolved to, as the glyphs' diagnostics name it.
    QString chosenFamily() const;
    // The faces drawn with so far.
    QVector<FaceReport> faceReports() const;

    struct State;

private:
    // What the reading thread renders while it waits: nothing (one render thread: the
    // ordered one draws everything), the units and plans any thread may draw, or every unit
    // in order (when no other thread may draw fonts).
    enum class Reader { None, AnyOrder, InOrder };
    bool readerDraws();

    std::shared_ptr<State> m_state;
    Reader m_readerRenders = Reader::None;
    std::unique_ptr<QThread> m_orderedRenderer;
    std::unique_ptr<UnitRenderer> m_renderer; // the reading thread's own, made when first needed
    int m_position = 0;
};
