#include "fontfile/samplefile.h"

#include "base/outofmemory.h"
#include "fontfile/generation.h"
#include "format/fontreader.h"

#include <QSet>

namespace {

int kindOf(const GenerationPlan &plan, int code) {
    return code >= 0 && code < plan.entries.size() ? plan.entries.at(code).kind : int(NoEntry);
}

int codeIn(const GenerationPlan &plan, uint character) {
    return codeOfCharacter(plan.header.encodingId, character,
                           [&plan](int code) { return kindOf(plan, code); });
}

} // namespace

bool fileHoldsCharacter(const GenerationPlan &plan, uint character) {
    const int kind = kindOf(plan, codeIn(plan, character));
    return kind == GlyphEntry || kind == SpaceEntry;
}

GenerationPlan samplePlan(const GenerationPlan &plan, const QString &text) {
    QSet<int> shownCodes;
    for (const uint character : text.toUcs4())
        shownCodes.insert(codeIn(plan, character));

    // Drawn from a dense table whatever the file's: the sample's entries differ from the
    // file's, the pixels do not.
    GenerationPlan sample = plan;
    sample.glyphs.clear();
    sample.header.index = FontFormat::IndexForm::Dense;
    sample.dataStart =
        FontFormat::kIndexStart + qint64(FontFormat::kIndexEntrySize) * sample.entries.size();
    for (int code = 0; code < sample.entries.size(); ++code) {
        PlannedEntry &entry = sample.entries[code];
        if (entry.kind != GlyphEntry)
            continue;
        if (!shownCodes.contains(code)) {
            entry = {};
            continue;
        }
        PlannedGlyph glyph = plan.glyphs.at(entry.glyph);
        entry.glyph = sample.glyphs.size();
        glyph.offset = sample.dataStart + qint64(entry.glyph) * sample.bitmapLength;
        sample.glyphs.append(glyph);
    }
    return sample;
}

ComposedSample composeSample(const GenerationPlan &plan, const RenderSettings &render,
                             const QString &text, const GenerationControl &control) {
    Result<ComposedSample> composed = unlessOutOfMemory([&] {
        const GenerationResult file = writeFontBytes(samplePlan(plan, text), render, control);
        ComposedSample sample;
        sample.status = file.status;
        sample.errorText = file.errorText;
        if (file.ok())
            sample.text = composeText(FontReader(file.bytes), text);
        return sample;
    });
    if (composed)
        return std::move(composed).value();
    ComposedSample sample;
    sample.status = GenerationStatus::OutOfMemory;
    sample.errorText = composed.reason();
    return sample;
}
