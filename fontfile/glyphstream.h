#pragma once

#include "render/glyphrasterizer.h"
#include "render/rendersettings.h"
#include "render/rendersetup.h"

#include <QVector>
#include <functional>
#include <vector>

// Called on the building thread with the glyphs rendered so far and the glyphs to render.
using RenderProgress = std::function<void(int done, int total)>;

// Limits the threads a generation renders on; 0 (the default) uses every core.
void setRenderThreadLimit(int threads);

// The threads a generation renders on now: 1 when fonts cannot be drawn off the GUI thread.
int renderThreadCount();

// The glyphs of a list of UTF-16 units, handed out one by one in list order. They are rendered
// ahead a window at a time, on renderThreadCount() threads: a render reads only the settings,
// so the bitmaps are the same as one thread would make, and only one window is held at once.
class GlyphStream {
public:
    GlyphStream(const RenderSettings &settings, QVector<int> units,
                const RenderProgress &progress = {});

    // The glyph of the next unit (makeGlyphData's result). Call at most once per unit.
    GlyphBitmap next();

private:
    void renderWindow();

    std::shared_ptr<const RenderSetup> m_setup;
    QVector<int> m_units;
    RenderProgress m_progress;
    int m_helperCount = 0; // threads that render beside the building thread
    std::vector<GlyphBitmap> m_window;
    int m_windowStart = 0;
    int m_position = 0;
};
