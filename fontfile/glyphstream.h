#pragma once

#include "fontfile/generationresult.h"
#include "render/unitrenderer.h"

#include <QThread>
#include <QVector>
#include <memory>
#include <optional>

// Limits the threads a generation renders on; 0 (the default) uses every core.
void setRenderThreadLimit(int threads);

// Ends the render threads and deletes their pool, while the application is still whole: the
// programs call it at the end of main (a later generation would start a new pool). Without
// it the pool goes when the application object is destroyed.
void shutDownRenderPool();

// The threads a generation renders on now: 1 when fonts cannot be drawn off the GUI thread.
int renderThreadCount();

// The glyphs of a list of UTF-16 units, handed out one by one in list order, each the glyph
// a drawing of the whole list, one unit after another on one new thread, gives it: on any
// number of threads, and whatever the threads drew before. The units whose glyph depends on
// what was drawn before them (see UnitRendererFactory::dependsOnHistory) are drawn in list
// order by one thread of the stream's own; the others are drawn too by helpers on the render
// pool (the project's own, never Qt's shared one, so a generation may itself run on a pool
// thread) and by the reading thread whenever its next glyph is not ready. All run at most a
// bounded stretch ahead of the reader. Each thread renders with a renderer the factory makes
// for it; what a renderer throws is thrown again by next().
class GlyphStream {
public:
    GlyphStream(std::shared_ptr<const UnitRendererFactory> renderers, QVector<int> units,
                const GenerationControl &control = {});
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
    // ordered one draws everything), the units any thread may draw, or every unit in order
    // (when no other thread may draw fonts).
    enum class Reader { None, AnyOrder, InOrder };
    std::optional<int> claimForReader();

    std::shared_ptr<State> m_state;
    Reader m_readerRenders = Reader::None;
    std::unique_ptr<QThread> m_orderedRenderer;
    std::unique_ptr<UnitRenderer> m_renderer; // the reading thread's own, made when first needed
    int m_position = 0;
};
