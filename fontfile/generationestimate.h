#pragma once

#include "fontfile/generationplan.h"

// What a plan tells of its file before anything is drawn: the glyphs, the exact length and
// the summary's counts that need no drawing.
struct GenerationEstimate {
    int glyphs = 0;
    qint64 fileLength = 0;
    int noCharacter = 0; // code-space units that stand for no character (see PlannedGlyph)
    int unindexed = 0;   // custom-set bitmaps whose code a later member took
};

GenerationEstimate estimateGeneration(const GenerationPlan &plan);

// Whether two requests make the same plan but for the font: the drawing changes, the table
// and the layout do not.
bool plansAlike(const GenerationRequest &first, const GenerationRequest &second);
