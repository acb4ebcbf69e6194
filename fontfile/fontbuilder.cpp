#include "fontfile/fontbuilder.h"

#include "fontfile/fontwriter.h"

#include <QBuffer>
#include <climits>
#include <optional>

namespace {

GenerationResult refused(GenerationRefusal refusal) {
    GenerationResult result;
    result.status = GenerationStatus::Refused;
    result.refusal = refusal;
    return result;
}

// The advance the builders leave behind: the last entry's for a code space, the last
// rendered member's for a custom set; none when nothing was made.
std::optional<int> lastAdvance(const GenerationPlan &plan, const GenerationResult &result) {
    if (plan.customSet)
        return result.glyphs.isEmpty() ? std::nullopt : std::optional(result.glyphs.last().advance);
    if (plan.entries.isEmpty())
        return std::nullopt;
    const PlannedEntry &last = plan.entries.last();
    return last.kind == GlyphEntry ? result.glyphs.at(last.glyph).advance : last.advance;
}

} // namespace

GenerationResult writeFontBytes(const GenerationPlan &plan, const RenderSettings &render,
                                const GenerationControl &control) {
    QByteArray bytes;
    bytes.reserve(int(qMin<qint64>(plan.fileLength(), INT_MAX)));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    GenerationResult result = writeFont(plan, render, buffer, control);
    buffer.close();
    if (result.ok())
        result.bytes = std::move(bytes);
    return result;
}

GenerationResult generateFont(const GenerationRequest &request, QIODevice &out,
                              const GenerationControl &control) {
    const GenerationRefusal refusal = checkGeneration(request);
    if (refusal != GenerationRefusal::None)
        return refused(refusal);
    return writeFont(planGeneration(request), request.render, out, control);
}

GenerationResult generateFontBytes(const GenerationRequest &request,
                                   const GenerationControl &control) {
    const GenerationRefusal refusal = checkGeneration(request);
    if (refusal != GenerationRefusal::None)
        return refused(refusal);
    return writeFontBytes(planGeneration(request), request.render, control);
}

void applyGeneration(GenerationSettings &settings, const GenerationPlan &plan,
                     const GenerationResult &result) {
    settings.glyphCount = result.glyphCount;
    settings.dataLength = result.dataLength;
    settings.checksum = result.checksum;
    settings.nextOffset = int(plan.fileLength());
    if (const std::optional<int> advance = lastAdvance(plan, result))
        settings.glyphAdvance = *advance;
    if (plan.customSet) {
        settings.customChars = plan.customChars;
        settings.customCodes = plan.customCodes;
    }
}

GenerationResult buildFontFile(GenerationSettings &settings, const Repertoire &repertoire,
                               const ProgressCallback &progress) {
    const GenerationRequest request = requestFrom(settings, repertoire);
    const GenerationRefusal refusal = checkGeneration(request);
    if (refusal != GenerationRefusal::None)
        return refused(refusal);
    const GenerationPlan plan = planGeneration(request);
    GenerationResult result = writeFontBytes(plan, request.render, {progress, nullptr});
    if (result.ok())
        applyGeneration(settings, plan, result);
    return result;
}
