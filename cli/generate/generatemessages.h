#pragma once

#include "fontfile/generationestimate.h"
#include "fontfile/generationrefusal.h"
#include "fontfile/generationsummary.h"
#include "render/facereport.h"

#include <QString>

// The lines `generate` prints about a generation.

// The line for a refused generation: the reason in English, as the rest of the command line
// speaks.
QString refusalMessage(GenerationRefusal refusal);

// The line after a generation that wrote `output`: how many glyphs, from which faces,
// missing, blank and clipped.
QString summaryLine(const QString &output, const GenerationSummary &summary);

// The lines after it, one for each face that drew glyphs, by what it is: "  chosen face
// 'Family' Style: 94 glyphs, FILE, sha256 HEX".
QStringList drawingFaceLines(const GenerationSummary &summary);

// The line of --dry-run: what the file `output` (may be empty) would hold, with the summary
// line's counts that need no drawing.
QString dryRunLine(const QString &output, const GenerationEstimate &estimate);

// Why --strict refuses a generation: how many glyphs of each fault, with a few codes each,
// and characters left out or outside GB 2312 with a few of them; whether the report was
// written all the same.
QString strictRefusal(const GenerationSummary &summary, bool reportWritten);

// The warnings about a custom set of the encoding: its characters that are left out, and
// those kept at a GBK code outside GB 2312; one line each, none when there are none.
QStringList customSetWarnings(const GenerationSummary &summary, const QString &encodingName);

// The line --verbose prints for a face the glyphs were drawn with: which face of which file,
// and whether FreeType draws its lone glyphs directly or, if not, why Qt draws them.
QString faceLine(const FaceReport &face);
