#include "render/rendersettings.h"

#include <QtMath>

namespace {

constexpr double kMetresPerInch = 0.0254;

} // namespace

QFont sizedGlyphFont(const RenderSettings &settings) {
    QFont font = settings.glyphFont;
    font.setPointSizeF(settings.fontPointSize);
    return font;
}

double pointSizeDrawn(double points, const QFont &font) {
    return points > 0 ? points : font.pointSizeF();
}

QFont drawnGlyphFont(const RenderSettings &settings) {
    QFont font = sizedGlyphFont(settings);
    if (settings.bitsPerPixel == 1)
        font.setStyleStrategy(QFont::StyleStrategy(font.styleStrategy() | QFont::NoAntialias));
    return font;
}

QImage newCellImage(const RenderSettings &settings) {
    QImage cell(settings.glyphWidth, settings.glyphHeight, QImage::Format_RGB16);
    const int dotsPerMetre = qRound(settings.dotsPerInch / kMetresPerInch);
    cell.setDotsPerMeterX(dotsPerMetre);
    cell.setDotsPerMeterY(dotsPerMetre);
    return cell;
}
