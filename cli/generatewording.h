#pragma once

#include "fontfile/generationrefusal.h"
#include "fontfile/generationsummary.h"
#include "render/facereport.h"

#include <QString>

// The lines `generate` prints about a generation.

// The line for a refused generation: the reason in English, with the window's notice in
// parentheses so the two can be matched.
QString refusalMessage(GenerationRefusal refusal);

// The line after a generation that wrote `output`: how many glyphs, from which faces,
// missing, blank and clipped.
QString summaryLine(const QString &output, const GenerationSummary &summary);

// Why --strict refuses a generation: how many glyphs of each fault, with a few codes each.
QString strictRefusal(const GenerationSummary &summary);

// The line --verbose prints for a face the glyphs were drawn with: which face of which file,
// and whether FreeType draws its lone glyphs directly or, if not, why Qt draws them.
QString faceLine(const FaceReport &face);
