#include "render/preparedfont.h"

#include "render/qtpainter.h"

std::shared_ptr<const PreparedFont> prepareFont(const RenderSettings &settings, RenderPath path) {
    auto prepared = std::make_shared<PreparedFont>();
    prepared->settings = settings;
    prepared->font = sizedGlyphFont(settings);
    GlyphLayout probe(settings, prepared->font);
    prepared->shortcut.enabled = probe.keepsCharacterMap();
    prepared->chosenFamily = probe.chosenFamily();
    if (path == RenderPath::QtOnly) {
        prepared->chosenFace.reason = QStringLiteral("Qt's path was asked for");
        return prepared;
    }
    QtPainter qt(settings);
    prepared->chosenFace = calibrateFace(qt, probe.chosenFace(), probe.baseline(), prepared->font);
    // A font Qt draws synthesised or without antialiasing fails every face's calibration.
    if (prepared->chosenFace.face)
        prepared->fallbackFaces = std::make_shared<FallbackFaces>();
    return prepared;
}

bool usesDirectPath(const PreparedFont &font) {
    return font.chosenFace.face != nullptr;
}
