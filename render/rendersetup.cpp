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
        if (setup->direct)
            setup->fallbackFaces = std::make_shared<FallbackFaces>();
    }
    return setup;
}

std::shared_ptr<const DirectFace> FallbackFaces::verdict(const QString &key,
                                                         const Calibration &calibrate) {
    std::lock_guard<std::mutex> lock(m_lock);
    const auto known = m_verdicts.constFind(key);
    if (known != m_verdicts.constEnd())
        return known.value();
    return m_verdicts.insert(key, calibrate()).value();
}

bool usesDirectPath(const RenderSetup &setup) {
    return setup.direct != nullptr;
}
