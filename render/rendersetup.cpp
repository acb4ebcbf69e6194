#include "render/rendersetup.h"

#include "render/directcalibration.h"
#include "render/directface.h"
#include "render/glyphrasterizer.h"

std::shared_ptr<const RenderSetup> prepareRender(const RenderSettings &settings, RenderPath path) {
    auto setup = std::make_shared<RenderSetup>();
    setup->settings = settings;
    setup->font = sizedGlyphFont(settings);
    {
        GlyphRasterizer probe(setup);
        setup->layoutKeepsCharacterMap = probe.layoutKeepsCharacterMap();
        setup->chosenFamily = probe.chosenFamily();
    }
    if (path == RenderPath::Fastest) {
        setup->direct = calibrateDirectFace(setup);
        // A font Qt draws synthesised or without antialiasing fails every face's calibration.
        setup->directFallbackFaces = setup->direct != nullptr;
    }
    return setup;
}

bool usesDirectPath(const RenderSetup &setup) {
    return setup.direct != nullptr;
}
