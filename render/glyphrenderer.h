#pragma once

#include "render/cellpacking.h"
#include "render/glyphdiagnostics.h"
#include "render/rendersettings.h"

#include <QByteArray>
#include <QImage>
#include <QString>

// Codes above this one are not rendered: they get no bitmap.
constexpr int kHighestRenderableCode = 0xFFEF;

struct RenderedGlyph {
    QImage image; // the cell, its ink moved to column 0
    int advance = 0;
};

// A packed 4-bit glyph bitmap, its advance and what the render learnt about it. Empty
// bytes: the code was not rendered.
struct GlyphBitmap {
    QByteArray bytes;
    int advance = 0;
    GlyphDiagnostics diagnostics;
    bool isEmpty() const { return bytes.isEmpty(); }
};

// The functions below draw one glyph each with a rasterizer of their own, always through Qt,
// for the preview and tests; a generation renders many with a GlyphRasterizer per thread (see
// glyphrasterizer.h), which gives the same bytes.

// The cell drawn as the first pass of a render draws it (white text on black, at the top
// left of the cell); shiftLeft moves the text rectangle that many pixels to the left.
// The preview shows exactly this image.
QImage drawCell(const RenderSettings &settings, const QString &text, int shiftLeft = 0);

// Draws text, moves its ink to the left edge and measures its advance.
RenderedGlyph renderGlyph(const RenderSettings &settings, const QString &text);

// The packed bitmap of the UTF-16 code unit `code`; empty above kHighestRenderableCode
// (and for a negative code, which is no code unit).
GlyphBitmap packGlyph(const RenderSettings &settings, int code);

// packGlyph, with a zero filler byte after a bitmap of odd length: the form stored in a
// font file. The caller advances its running offset by bytes.size().
GlyphBitmap makeGlyphData(const RenderSettings &settings, int code);

// Whether the chosen face of the settings' font has the character itself, not through a
// fallback face.
bool chosenFaceHasCharacter(const RenderSettings &settings, QChar character);
