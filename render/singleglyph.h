#pragma once

#include "render/cellpacking.h"
#include "render/glyphbitmap.h"
#include "render/rendersettings.h"

#include <QImage>
#include <QString>

// One glyph each, drawn always through Qt with a layout and painter of their own, for the
// preview and tests; a generation renders many with a FontRenderer per thread (see
// fontrenderer.h), which gives the same bytes.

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

// The family the settings' font draws with, as a generation's summary names it: what a family
// that is not installed (the default one on Linux) resolves to.
QString chosenFamily(const RenderSettings &settings);
