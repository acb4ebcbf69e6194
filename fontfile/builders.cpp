#include "fontfile/builders.h"

#include "fontfile/generation.h"
#include "format/encodings.h"
#include "format/fontformat.h"

#include <optional>

namespace {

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

// The request for the table of encodingId, whatever encoding settings hold.
GenerationRequest tableRequest(const GenerationSettings &settings, EncodingId encodingId) {
    GenerationRequest request = requestFrom(settings, {});
    const EncodingChoice encoding = encodingChoiceFor(encodingId);
    request.codeClass = encoding.codeClass;
    request.encodingId = encodingId;
    return request;
}

bool isRefused(const GenerationRequest &request) {
    return checkGeneration(request) != GenerationRefusal::None;
}

QByteArray buildCodeSpace(GenerationSettings &settings, EncodingId encodingId) {
    const GenerationRequest request = tableRequest(settings, encodingId);
    if (isRefused(request))
        return {};
    const GenerationPlan plan = planCodeSpace(request, encodingId);
    if (plan.entries.isEmpty())
        return {};
    return buildBody(settings, plan);
}

} // namespace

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
        return refusedGeneration(refusal);
    const GenerationPlan plan = planGeneration(request);
    GenerationResult result = writeFontBytes(plan, request.render, {progress, nullptr});
    if (result.ok())
        applyGeneration(settings, plan, result);
    return result;
}

QByteArray buildBody(GenerationSettings &settings, const GenerationPlan &plan) {
    const GenerationResult result = writeFontBytes(plan, settings);
    if (!result.ok())
        return {};
    applyGeneration(settings, plan, result);
    return result.bytes.mid(FontFormat::kHeaderSize);
}

QByteArray buildAsciiBody(GenerationSettings &settings) {
    const GenerationRequest request = tableRequest(settings, AsciiEncoding);
    if (isRefused(request))
        return {};
    return buildBody(settings, planGeneration(request));
}

QByteArray buildGb2312Body(GenerationSettings &settings) {
    return buildCodeSpace(settings, Gb2312Encoding);
}

QByteArray buildGbkBody(GenerationSettings &settings) {
    return buildCodeSpace(settings, GbkEncoding);
}

QByteArray buildShiftJisBody(GenerationSettings &settings) {
    return buildCodeSpace(settings, ShiftJisEncoding);
}

QByteArray buildUnicodeBody(GenerationSettings &settings) {
    return buildCodeSpace(settings, UnicodeEncoding);
}

QByteArray buildCodeSpaceBody(GenerationSettings &settings) {
    return buildCodeSpace(settings, settings.encodingId);
}

void buildSingleByteTable(GenerationSettings &settings, QByteArray &index, QByteArray &data) {
    const GenerationRequest request = tableRequest(settings, AsciiEncoding);
    if (isRefused(request))
        return;
    const int glyphsBefore = settings.glyphCount;
    const GenerationPlan plan = planSingleByteTable(request, settings.nextOffset);
    const QByteArray body = buildBody(settings, plan);
    if (body.isEmpty())
        return;
    const int tableSize = int(plan.tableLength());
    index.append(body.left(tableSize));
    data.append(body.mid(tableSize));
    settings.glyphCount += glyphsBefore;
}

QByteArray buildCustomBody(GenerationSettings &settings, const QString &plainText) {
    const GenerationRequest request = requestFrom(settings, {true, plainText});
    if (isRefused(request))
        return {};
    return buildBody(settings, planGeneration(request));
}
