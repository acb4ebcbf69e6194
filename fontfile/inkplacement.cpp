#include "fontfile/inkplacement.h"

#include "fontfile/glyphstream.h"
#include "render/fontrenderer.h"

#include <QtMath>

namespace {

constexpr double kPointsPerInch = 72;

// Rows of the measuring cell above and below the settings' cell: two ems and two pixels.
int measuringMargin(const RenderSettings &settings) {
    const double pixels = qMax(0.0, settings.fontPointSize) * settings.dotsPerInch / kPointsPerInch;
    return 2 * qCeil(pixels) + 2;
}

template <typename Use>
void renderEach(const RenderSettings &settings, const QVector<int> &units,
                const GenerationControl &control, Use use) {
    auto renderers = std::make_shared<FontRendererFactory>(prepareFont(settings));
    GlyphStream stream(renderers, units, control);
    for (int i = 0; i < units.size() && !control.cancelled(); ++i)
        use(i, stream.next());
}

} // namespace

QVector<InkPlacement> measureInk(const RenderSettings &settings, const QVector<int> &units,
                                 const GenerationControl &control) {
    const int margin = measuringMargin(settings);
    RenderSettings measuring = settings;
    measuring.glyphHeight = settings.glyphHeight + 2 * margin;
    measuring.shiftUp = -margin;
    QVector<InkPlacement> placements(units.size());
    GenerationControl cancelOnly;
    cancelOnly.cancel = control.cancel;
    renderEach(measuring, units, cancelOnly, [&](int i, const GlyphBitmap &glyph) {
        InkPlacement &placement = placements[i];
        const GlyphDiagnostics &drawn = glyph.diagnostics;
        placement.fitsNowhere = drawn.clipped;
        placement.blank = !drawn.clipped && drawn.inkTop > drawn.inkBottom;
        placement.top = drawn.inkTop - margin;
        placement.bottom = drawn.inkBottom - margin;
    });
    return placements;
}

QVector<int> clippedUnits(const RenderSettings &settings, const QVector<int> &units,
                          const GenerationControl &control) {
    QVector<int> clipped;
    renderEach(settings, units, control, [&](int i, const GlyphBitmap &glyph) {
        if (glyph.diagnostics.clipped)
            clipped.append(units.at(i));
    });
    return clipped;
}
