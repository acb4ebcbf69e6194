#include "fontfile/generationestimate.h"

GenerationEstimate estimateGeneration(const GenerationPlan &plan) {
    GenerationEstimate estimate;
    estimate.glyphs = plan.glyphCount();
    estimate.fileLength = plan.fileLength();
    for (int index = 0; index < plan.glyphs.size(); ++index) {
        const PlannedGlyph &glyph = plan.glyphs.at(index);
        estimate.noCharacter += glyph.isCharacter ? 0 : 1;
        estimate.unindexed += plan.entries.at(glyph.code).glyph == index ? 0 : 1;
    }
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
