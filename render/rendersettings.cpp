#include "render/rendersettings.h"

QFont sizedGlyphFont(const RenderSettings &settings) {
    QFont font = settings.glyphFont;
    if (settings.fontPointSize > 0)
        font.setPointSizeF(settings.fontPointSize);
    return font;
}
