/*
 * One-shot renders: a call builds a rasterizer on the Qt-only path, uses it once and drops it, so
 * the next glyph pays for the setup again.
 */
#include "render/glyphrenderer.h"

#include "render/glyphrasterizer.h"

QImage drawCell(const RenderSettings &settings, const QString &text, int shiftLeft) {
    GlyphRasterizer rasterizer(prepareRender(settings, RenderPath::QtOnly));
    return rasterizer.drawCell(text, shiftLeft);
}

RenderedGlyph renderGlyph(const RenderSettings &settings, const QString &text) {
    GlyphRasterizer rasterizer(prepareRender(settings, RenderPath::QtOnly));
    return rasterizer.renderWithQt(text);
}

GlyphBitmap packGlyph(const RenderSettings &settings, int code) {
    GlyphBitmap glyph = makeGlyphData(settings, code);
    // Cuts off the padding that render() stores after the pixels; a code that was not rendered
    // keeps its empty bytes.
    glyph.bytes.truncate(bitmapLength(settings.glyphWidth, settings.glyphHeight));
    return glyph;
}

GlyphBitmap makeGlyphData(const RenderSettings &settings, int code) {
    GlyphRasterizer rasterizer(prepareRender(settings, RenderPath::QtOnly));
    return rasterizer.render(code);
}

bool chosenFaceHasCharacter(const RenderSettings &settings, QChar character) {
    GlyphRasterizer rasterizer(prepareRender(settings, RenderPath::QtOnly));
    // Asks the face chosen without fallback, so a character that only a fallback face has gives
    // false.
    return rasterizer.chosenFace().supportsCharacter(character);
}
