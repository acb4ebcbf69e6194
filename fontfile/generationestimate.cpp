#include "fontfile/generationestimate.h"

GenerationEstimate estimateGeneration(const GenerationPlan &plan) {
    GenerationEstimate estimate;
    estimate.glyphs = plan.glyphCount();
    estimate.fileLength = plan.fileLength();
    for (const PlannedGlyph &glyph : plan.glyphs)
        estimate.noCharacter += glyph.isCharacter ? 0 : 1;
    estimate.leftOut = plan.leftOut.size();
    estimate.outsideGb2312 = plan.outsideGb2312.size();
    return estimate;
}

bool plansAlike(const GenerationRequest &first, const GenerationRequest &second) {
    // The header holds the encoding, the cell (as bytes) and the fixed values.
    return first.render.glyphWidth == second.render.glyphWidth &&
           first.render.glyphHeight == second.render.glyphHeight &&
           first.codeClass == second.codeClass &&
           encodeHeader(headerOf(first)) == encodeHeader(headerOf(second)) &&
           first.repertoire.custom == second.repertoire.custom &&
           (!first.repertoire.custom ||
            first.repertoire.customText == second.repertoire.customText);
}
