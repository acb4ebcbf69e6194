#pragma once

#include "fontfile/generationresult.h"
#include "render/unitrenderer.h"

#include <QVector>
#include <memory>

// Limits the threads a generation renders on; 0 (the default) uses every core.
void setRenderThreadLimit(int threads);

// Ends the render threads and deletes their pool, while the application is still whole: the
// programs call it at the end of main (a later generation would start a new pool). Without
// it the pool goes when the application object is destroyed.
void shutDownRenderPool();

// The threads a generation renders on now: 1 when fonts cannot be drawn off the GUI thread.
int renderThreadCount();

// The glyphs of a list of UTF-16 units, handed out one by one in list order. Helpers on the
// render pool (the project's own, never Qt's shared one, so a generation may itself run on a
// pool thread) render ahead of the reader, at most a bounded stretch, while the reading
// thread renders too whenever its next glyph is not ready. Each thread renders with a
// renderer the factory makes for it; what a helper throws is thrown again by next().
class GlyphStream {
public:
    GlyphStream(std::shared_ptr<const UnitRendererFactory> renderers, QVector<int> units,
                const GenerationControl &control = {});
    // Stops the helpers and waits for those that started; none is left running.
    ~GlyphStream();
    GlyphStream(const GlyphStream &) = delete;
    GlyphStream &operator=(const GlyphStream &) = delete;

    // The glyph of the next unit (makeGlyphData's bytes and advance, with what the render
    // learnt about it). Call at most once per unit. Once
    // the control is cancelled it returns at once, possibly with an empty glyph.
    GlyphBitmap next();

    // The family the font resolved to, as the glyphs' diagnostics name it.
    QString chosenFamily() const;

    struct State;

private:
    std::shared_ptr<State> m_state;
    std::unique_ptr<UnitRenderer> m_renderer; // the reading thread's own, made when first needed
    int m_position = 0;
};
