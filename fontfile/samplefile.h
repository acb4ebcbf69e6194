#pragma once

#include "fontfile/generationplan.h"
#include "fontfile/generationresult.h"
#include "format/textcomposer.h"
#include "render/rendersettings.h"

#include <QString>

// A file cut down to what one text needs, to show the text as a display would draw it from
// the whole file without drawing the whole file.

// The plan of plan's file with only the glyphs text is drawn with: the same header, the same
// entries for text's characters, every other glyph entry empty and its bitmap left out.
// Composing text from its file draws what composing it from plan's whole file draws, since a
// character's code depends only on its own entries. composeSample draws from it; it is public
// so that the tests can check the cut-down file itself.
GenerationPlan samplePlan(const GenerationPlan &plan, const QString &text);

// Whether composing the character from plan's file finds it, as a glyph or a space of its
// own; a character it does not find is drawn as a gap.
bool fileHoldsCharacter(const GenerationPlan &plan, uint character);

struct [[nodiscard]] ComposedSample {
    GenerationStatus status = GenerationStatus::Generated;
    QString errorText; // as a generation's
    ComposedText text; // when generated
    bool ok() const { return status == GenerationStatus::Generated; }
};

// text composed (composeText) from samplePlan(plan, text)'s file, its glyphs rendered as a
// generation renders them. plan must be of a request that checkGeneration accepts. Running out
// of memory is a sample of that status, as a generation's.
ComposedSample composeSample(const GenerationPlan &plan, const RenderSettings &render,
                             const QString &text, const GenerationControl &control = {});
