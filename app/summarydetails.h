#pragma once

#include "fontfile/generationsummary.h"

#include <QString>

// The window's wording of a generation's summary, a line per count, for the details of the
// "Gerado!" notice: glyphs written, from the chosen face, from fallback faces, missing from
// every face, blank and clipped, with a few codes of each fault.
QString summaryDetails(const GenerationSummary &summary);

// The counts that matter most, on one line for the top of those details: glyphs written,
// clipped, missing from every face and, for a custom set, the characters left out.
QString summaryCounts(const GenerationSummary &summary, bool customSet);
