#include "fontfile/generationplan.h"

#include "fontfile/codespaces.h"
#include "format/customset.h"
#include "render/glyphbitmap.h"
#include "text/characterkinds.h"

namespace {

constexpr int kLineFeed = 10;
constexpr int kCarriageReturn = 13;
constexpr int kSpace = 32;

GenerationPlan emptyPlan(const GenerationRequest &request, int entries, qint64 dataStart) {
    GenerationPlan plan;
    plan.header = headerOf(request);
    plan.entries.resize(entries);
    plan.bitmapLength = FontFormat::storedBitmapBytes(
        request.render.glyphWidth, request.render.glyphHeight, request.render.bitsPerPixel);
    plan.dataStart = dataStart;
    return plan;
}

bool isRenderable(int unit) {
    return unit >= 0 && unit <= kHighestRenderableCode;
}

// A new bitmap for unit at the end of the data, with the entry of code pointing at it.
void addGlyph(GenerationPlan &plan, int code, int unit, bool isCharacter) {
    const int glyph = plan.glyphCount();
    plan.glyphs.append(
        {unit, code, plan.dataStart + qint64(glyph) * plan.bitmapLength, isCharacter});
    plan.entries[code] = {GlyphEntry, 0, glyph};
}

PlannedEntry entryWithoutGlyph(const CodeSpace &space, const RenderSettings &cell, int code) {
    switch (code) {
    case kLineFeed:
        return {LineFeedEntry, cell.glyphWidth, -1};
    case kCarriageReturn:
        return {CarriageReturnEntry, cell.glyphWidth, -1};
    case kSpace:
        return {SpaceEntry, space.spaceAdvance, -1};
    default:
        return {};
    }
}

GenerationPlan planTable(const GenerationRequest &request, const CodeSpace &space,
                         qint64 dataStart) {
    GenerationPlan plan = emptyPlan(request, space.entries, dataStart);
    for (int code = 0; code < space.entries; ++code)
        plan.entries[code] = entryWithoutGlyph(space, request.render, code);
    for (const GlyphCode &glyphCode : space.glyphCodes) {
        if (isRenderable(glyphCode.unit))
            addGlyph(plan, glyphCode.code, glyphCode.unit, !isNoCharacter(glyphCode.unit));
        else
            plan.entries[glyphCode.code] = {};
    }
    return plan;
}

qint64 dataStartBehind(int entries) {
    return FontFormat::kIndexStart + qint64(FontFormat::kIndexEntrySize) * entries;
}

// Members in order, each at a code of its own.
GenerationPlan planCustomSet(const GenerationRequest &request) {
    GenerationPlan plan =
        emptyPlan(request, FontFormat::kDoubleByteCodes, FontFormat::kDoubleByteDataStart);
    const CustomSet set =
        makeCustomSet(request.encodingId, request.repertoire.customText, kHighestRenderableCode);
    plan.customSet = true;
    plan.customChars = set.chars;
    plan.customCodes = set.codes;
    plan.leftOut = set.leftOut;
    plan.outsideGb2312 = set.outsideGb2312;
    for (int member = 0; member < set.chars.size(); ++member)
        addGlyph(plan, set.codes.at(member), set.chars.at(member), true);
    return plan;
}

GenerationPlan planDenseGeneration(const GenerationRequest &request) {
    if (request.repertoire.custom)
        return planCustomSet(request);
    if (request.codeClass != SingleByteClass)
        return planCodeSpace(request, request.encodingId);
    return planSingleByteTable(request, FontFormat::kSingleByteDataStart);
}

// The same entries and bitmaps behind a table of the entries that are not empty.
void makeSparse(GenerationPlan &plan) {
    int entries = 0;
    for (const PlannedEntry &entry : plan.entries)
        entries += entry.kind == NoEntry ? 0 : 1;
    const qint64 shift = FontFormat::sparseDataStart(entries) - plan.dataStart;
    plan.dataStart += shift;
    for (PlannedGlyph &glyph : plan.glyphs)
        glyph.offset += shift;
    plan.header.sparseEntries = entries;
}

} // namespace

GenerationPlan planGeneration(const GenerationRequest &request) {
    GenerationPlan plan = planDenseGeneration(request);
    if (request.index == FontFormat::IndexForm::Sparse)
        makeSparse(plan);
    return plan;
}

GenerationPlan planCodeSpace(const GenerationRequest &request, EncodingId encodingId) {
    const CodeSpace space = doubleByteCodeSpace(request.render, encodingId);
    return planTable(request, space, dataStartBehind(space.entries));
}

GenerationPlan planSingleByteTable(const GenerationRequest &request, qint64 dataStart) {
    return planTable(request, singleByteCodeSpace(request.render), dataStart);
}
