#pragma once

#include "render/rendersetup.h"

#include <QFont>
#include <QRawFont>
#include <memory>

class GlyphRasterizer;

// The direct path for the setup's chosen face, or null when it cannot make Qt's bytes. It is
// kept only when every precondition holds (a file-backed FreeType face that fontconfig names,
// scalable outlines without colour, nothing synthesised, a size Qt draws from its glyph
// cache, antialiased) and a fixed sample of the face's characters, drawn by Qt and by
// FreeType, gives the same bytes. The setup's own direct path is ignored: Qt draws the sample.
std::shared_ptr<const DirectFace> calibrateDirectFace(std::shared_ptr<const RenderSetup> setup);

// The same for any face Qt's layout drew with (a fallback face too), its glyphs on `baseline`
// at the pen's origin: qt draws the sample through Qt's painter, and requested is the font the
// face stands in for (what Qt might synthesise depends on it).
std::shared_ptr<const DirectFace> calibrateFace(GlyphRasterizer &qt, const QRawFont &face,
                                                qreal baseline, const QFont &requested);
