#pragma once

#include "fontfile/generationplan.h"

// What a plan tells of its file before anything is drawn: the glyphs, the exact length and
// the summary's counts that need no drawing.
struct GenerationEstimate {
    int glyphs = 0;
    qint64 fileLength = 0;
    int noCharacter = 0;   // code-space units that stand for no character (see PlannedGlyph)
    int leftOut = 0;       // custom-set characters the file cannot hold (see CustomSet)
    int outsideGb2312 = 0; // custom-set members at a GBK code outside GB 2312
};

GenerationEstimate estimateGeneration(const GenerationPlan &plan);

// Whether two requests make the same plan but for the font: the drawing changes, the table
// and the layout do not.
bool plansAlike(const GenerationRequest &first, const GenerationRequest &second);
