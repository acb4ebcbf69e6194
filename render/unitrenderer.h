#pragma once

#include "render/facereport.h"
#include "render/glyphbitmap.h"

#include <QString>
#include <QVector>
#include <memory>

// Renders UTF-16 units into glyphs as a font file stores them, for one thread: made on the
// thread that uses it, and used by no other.
class UnitRenderer {
public:
    virtual ~UnitRenderer() = default;

    // The unit's glyph (makeGlyphData's bytes and advance, with the diagnostics). Empty bytes
    // above kHighestRenderableCode and for a negative code.
    virtual GlyphBitmap render(int unit) = 0;
};

// What a generation's render threads share: each thread asks it for a renderer of its own.
class UnitRendererFactory {
public:
    virtual ~UnitRendererFactory() = default;

    // Called on the thread that will use the renderer.
    virtual std::unique_ptr<UnitRenderer> makeRenderer() const = 0;

    // Whether the unit's glyph may depend on what the same thread drew before it: for a
    // character the chosen face lacks, Qt picks a fallback face among those the thread has
    // loaded already. Such units must be drawn in order by one thread that started afresh.
    virtual bool dependsOnHistory(int unit) const = 0;

    // The family the font resolved to, as the glyphs' diagnostics name it.
    virtual QString chosenFamily() const = 0;

    // The faces drawn with so far, and whether the direct path draws each; none known by
    // default.
    virtual QVector<FaceReport> faceReports() const { return {}; }
};
