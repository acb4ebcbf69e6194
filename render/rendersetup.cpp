#include "render/rendersetup.h"

#include "render/directcalibration.h"
#include "render/directface.h"

std::shared_ptr<const RenderSetup> prepareRender(const RenderSettings &settings, RenderPath path) {
    auto setup = std::make_shared<RenderSetup>();
    setup->settings = settings;
    setup->font = sizedGlyphFont(settings);
    if (path == RenderPath::Fastest)
        setup->direct = calibrateDirectFace(setup);
    return setup;
}

bool usesDirectPath(const RenderSetup &setup) {
    return setup.direct != nullptr;
}
