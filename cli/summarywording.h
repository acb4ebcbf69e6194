#pragma once

#include "fontfile/generationsummary.h"

#include <QString>

// The command line's line after a generation that wrote `output`: how many glyphs, from which
// faces, missing, blank and clipped.
QString summaryLine(const QString &output, const GenerationSummary &summary);

// Why --strict refuses a generation: how many glyphs of each fault, with a few codes each.
QString strictRefusal(const GenerationSummary &summary);
