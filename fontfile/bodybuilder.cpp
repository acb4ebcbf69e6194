#include "fontfile/bodybuilder.h"

#include "fontfile/fontbuilder.h"

QByteArray buildBody(GenerationSettings &settings, const GenerationPlan &plan) {
    const GenerationResult result = writeFontBytes(plan, settings);
    applyGeneration(settings, plan, result);
    return result.bytes.mid(FontFormat::kHeaderSize);
}
