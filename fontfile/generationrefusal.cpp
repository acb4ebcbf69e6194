#include "fontfile/generationrefusal.h"

#include "fontfile/codespaces.h"
#include "fontfile/generationrequest.h"
#include "format/customset.h"

namespace {

bool buildsCodeSpace(const GenerationRequest &request) {
    return request.codeClass != SingleByteClass;
}

// The bitmaps a generation may store: glyph codes or custom members, counted before any is
// decoded, so a few that turn out to have no bitmap are counted too.
int possibleGlyphs(const GenerationRequest &request) {
    if (request.repertoire.custom)
        return collectCustomChars(request.repertoire.customText).size();
    if (buildsCodeSpace(request))
        return codeSpaceGlyphCodeCount(request.encodingId);
    return asciiGlyphCodeCount();
}

// The latest the data can start: a sparse index of every code of the space is longer than a
// dense one.
qint64 dataStart(const GenerationRequest &request) {
    const bool doubleByte = request.repertoire.custom || buildsCodeSpace(request);
    if (request.index == FontFormat::IndexForm::Sparse)
        return FontFormat::sparseDataStart(doubleByte ? FontFormat::kDoubleByteCodes
                                                      : FontFormat::kSingleByteCodes);
    return doubleByte ? FontFormat::kDoubleByteDataStart : FontFormat::kSingleByteDataStart;
}

bool offsetsFit(const GenerationRequest &request) {
    const int glyphs = possibleGlyphs(request);
    if (glyphs == 0)
        return true;
    const qint64 lastOffset =
        dataStart(request) +
        qint64(glyphs - 1) * FontFormat::storedBitmapBytes(request.render.glyphWidth,
                                                           request.render.glyphHeight,
                                                           request.render.bitsPerPixel);
    return lastOffset < FontFormat::kOffsetLimit;
}

bool cellFitsHeader(const RenderSettings &render) {
    return render.glyphWidth <= FontFormat::kLargestCellSide &&
           render.glyphHeight <= FontFormat::kLargestCellSide;
}

} // namespace

GenerationRefusal checkGeneration(const GenerationRequest &request) {
    if (request.repertoire.custom && request.encodingId == AsciiEncoding)
        return GenerationRefusal::CustomSetInAscii;
    if (!cellFitsHeader(request.render))
        return GenerationRefusal::CellTooLarge;
    if (!offsetsFit(request))
        return GenerationRefusal::OffsetsBeyondFormat;
    return GenerationRefusal::None;
}
