#pragma once

#include <QFont>
#include <QImage>

// The point size the tool starts with.
constexpr double kDefaultPointSize = 24.0;

// What drawing one glyph depends on, and nothing else: a glyph rendered from the same
// settings is the same bitmap on any machine and on any thread.
struct RenderSettings {
    // The face: family, style and the like. Its own point size is not read.
    QFont glyphFont;
    // The one size every glyph is drawn at, in points; positive.
    double fontPointSize = kDefaultPointSize;
    int glyphWidth = 32;
    int glyphHeight = 32;
    // Resolution of the cell image. Fixed rather than taken from the screen, so that a font
    // file does not depend on the display it was made on: at 96 dpi, 24 points are 32 pixels.
    int dotsPerInch = 96;
    // Pixels the text is drawn higher in the cell (negative: lower): its rectangle's top is at
    // -shiftUp rather than 0. A whole pixel moves the drawing without changing it.
    int shiftUp = 0;
    // Bits a pixel is stored with: 4 (16 levels), 2 (the 4-bit level L stored as ceil(L / 5))
    // or 1 (drawn without antialiasing, as Qt draws a font with QFont::NoAntialias).
    int bitsPerPixel = 4;
};

// glyphFont at fontPointSize. Glyphs are drawn with drawnGlyphFont; the tests draw their
// references with this, the same font at 4 bits per pixel.
QFont sizedGlyphFont(const RenderSettings &settings);

// The size font is drawn at when asked points: a size that is not positive leaves the font at
// the size it has, as QFont ignores such a size. For what reads a size from a user (a size box
// that goes down to 0, --size 0) and fills fontPointSize from it.
double pointSizeDrawn(double points, const QFont &font);

// The font a glyph is drawn with: sizedGlyphFont, and at 1 bit per pixel without antialiasing
// (kept out of the settings' own font, so that another depth draws as before).
QFont drawnGlyphFont(const RenderSettings &settings);

// The image a glyph is drawn on: Format_RGB16 at the settings' cell size and resolution (a
// null image for a cell of no pixels). Layout resolves the font for it too, so that both
// agree on the pixel size.
QImage newCellImage(const RenderSettings &settings);
