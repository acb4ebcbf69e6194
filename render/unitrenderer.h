#pragma once

#include "render/facereport.h"
#include "render/glyphbitmap.h"

#include <QString>
#include <QVector>
#include <memory>
#include <optional>

// How any thread may draw a unit whose glyph depends on what was drawn before it, once the
// ordered thread has worked out, in list order, what Qt would draw it with: the renderers'
// own, opaque to the stream.
class PlannedDrawing {
public:
    virtual ~PlannedDrawing() = default;
};

// What the ordered thread made of such a unit: its glyph, or a plan for any thread.
struct OrderedGlyph {
    std::optional<GlyphBitmap> glyph;
    std::shared_ptr<const PlannedDrawing> plan; // when glyph is empty
};

// Renders UTF-16 units into glyphs as a font file stores them, for one thread: made on the
// thread that uses it, and used by no other.
class UnitRenderer {
public:
    virtual ~UnitRenderer() = default;

    // The unit's glyph (makeGlyphData's bytes and advance, with the diagnostics). Empty bytes
    // above kHighestRenderableCode and for a negative code.
    virtual GlyphBitmap render(int unit) = 0;

    // For a unit whose glyph depends on history, called in list order by the one thread that
    // draws those: the glyph, or a plan that any thread's renderPlanned draws. By default it
    // draws the unit.
    virtual OrderedGlyph renderInOrder(int unit) { return {render(unit), nullptr}; }

    // Draws a plan on any thread; false when only the ordered thread can (drawPlanInOrder).
    virtual bool renderPlanned(const PlannedDrawing &, GlyphBitmap *) { return false; }

    // On the ordered thread: draws a plan that renderPlanned refused.
    virtual GlyphBitmap drawPlanInOrder(const PlannedDrawing &) { return {}; }
};

// What a generation's render threads share: each thread asks it for a renderer of its own.
class UnitRendererFactory {
public:
    virtual ~UnitRendererFactory() = default;

    // Called on the thread that will use the renderer.
    virtual std::unique_ptr<UnitRenderer> makeRenderer() const = 0;

    // Whether the unit's glyph may depend on what the same thread drew before it: for a
    // character the chosen face lacks, Qt picks a fallback face among those the thread has
    // loaded already. Such units go to renderInOrder, in list order, on one thread that
    // started afresh.
    virtual bool dependsOnHistory(int unit) const = 0;

    // The family the font resolved to, as the glyphs' diagnostics name it.
    virtual QString chosenFamily() const = 0;

    // The faces drawn with so far, and whether the direct path draws each; none known by
    // default.
    virtual QVector<FaceReport> faceReports() const { return {}; }
};
