#pragma once

#include "fontfile/generationplan.h"
#include "fontfile/generationresult.h"
#include "render/rendersettings.h"
#include "render/unitrenderer.h"

#include <QByteArray>
#include <QIODevice>

// Renders a plan's glyphs and writes its file to out, which must be open for writing and
// seekable: the header and an empty table first, then each bitmap as it is rendered, then
// the table and the checksum in place. So the file is never held whole in memory. The
// result carries the glyph count, length, checksum and a report per bitmap. A plan the
// file's fields cannot hold (an offset of 2^28 or more, a length beyond 32 bits) is refused
// as OffsetsBeyondFormat before anything is rendered or written.
GenerationResult writeFont(const GenerationPlan &plan, const RenderSettings &render, QIODevice &out,
                           const GenerationControl &control = {});

// The same with the renderers given: a glyph whose bitmap is not the plan's length fails the
// generation as RenderFailed.
GenerationResult writeFont(const GenerationPlan &plan,
                           std::shared_ptr<const UnitRendererFactory> renderers, QIODevice &out,
                           const GenerationControl &control = {});
