/*
 * Draws or packs one glyph per call, with a font, layout and painter built for that call alone.
 * drawCell and renderGlyph hand the runs from layOutAlone to a QtPainter, while packGlyph shortens
 * what makeGlyphData gets from a FontRenderer.
 */
#include "render/singleglyph.h"

#include "device/orvik_font.h"
#include "render/fontrenderer.h"
#include "render/glyphlayout.h"
#include "render/preparedfont.h"
#include "render/qtpainter.h"

namespace {

// The text laid out as a generation lays it out through Qt's path.
LaidOutUnit layOutAlone(const RenderSettings &settings, const QString &text) {
    const auto font = prepareFont(settings, RenderPath::QtOnly);
    GlyphLayout layout(settings, font->font, font->shortcut);
    return layout.layOut(text);
}

} // namespace

QImage drawCell(const RenderSettings &settings, const QString &text, int shiftLeft) {
    QtPainter painter(settings);
    // draw returns a reference to the painter's own cell, which ends with the painter here, so the
    // caller gets a deep copy.
    return painter.draw(layOutAlone(settings, text).glyphRuns(), shiftLeft).copy();
}

RenderedGlyph renderGlyph(const RenderSettings &settings, const QString &text) {
    QtPainter painter(settings);
    RenderedGlyph glyph = painter.drawTrimmed(layOutAlone(settings, text).glyphRuns());
    // A lone space takes half the cell height as its advance, whatever drawTrimmed measured: 16
    // for a height of 32, 7 for 15.
    if (!glyph.image.isNull() && text == QLatin1String(" "))
        glyph.advance = settings.glyphHeight / 2;
    return glyph;
}

GlyphBitmap packGlyph(const RenderSettings &settings, int code) {
    GlyphBitmap glyph = makeGlyphData(settings, code);
    // Cuts off the filler byte; empty bytes stay empty.
    glyph.bytes.truncate(int(ORVIK_FONT_DEPTH_BITMAP_BYTES(
        settings.glyphWidth, settings.glyphHeight, settings.bitsPerPixel)));
    return glyph;
}

GlyphBitmap makeGlyphData(const RenderSettings &settings, int code) {
    FontRenderer renderer(prepareFont(settings, RenderPath::QtOnly));
    return renderer.render(code);
}

bool chosenFaceHasCharacter(const RenderSettings &settings, QChar character) {
    const GlyphLayout layout(settings, drawnGlyphFont(settings));
    return layout.chosenFace().supportsCharacter(character);
}

QString chosenFamily(const RenderSettings &settings) {
    return GlyphLayout(settings, drawnGlyphFont(settings)).chosenFamily();
}
