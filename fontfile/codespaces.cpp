#include "fontfile/codespaces.h"

#include "format/encodings.h"
#include "format/fontformat.h"
#include "text/codeconversion.h"

#include <vector>

namespace {

constexpr int kFirstPrintable = 33;
constexpr int kLastPrintable = 126;

struct ByteRange {
    int first;
    int last;
};
using ByteRanges = std::vector<ByteRange>;

bool inRanges(const ByteRanges &ranges, int byte) {
    for (const ByteRange &range : ranges) {
        if (byte >= range.first && byte <= range.last)
            return true;
    }
    return false;
}

int byteCount(const ByteRanges &ranges) {
    int count = 0;
    for (const ByteRange &range : ranges)
        count += range.last - range.first + 1;
    return count;
}

// A double-byte code space: its glyph codes are the lead bytes times the trail bytes.
struct DoubleByteSpace {
    EncodingId encodingId;
    ByteRanges leads;
    ByteRanges trails;
};

const DoubleByteSpace *doubleByteSpace(EncodingId encodingId) {
    static const DoubleByteSpace spaces[] = {
        {Gb2312Encoding, {{0xA1, 0xF7}}, {{0xA1, 0xFE}}},
        {GbkEncoding, {{0x81, 0xFE}}, {{0x40, 0xFE}}},
        {ShiftJisEncoding, {{0x81, 0x9F}, {0xE0, 0xFC}}, {{0x40, 0x7E}, {0x80, 0xFC}}},
    };
    for (const DoubleByteSpace &space : spaces) {
        if (space.encodingId == encodingId)
            return &space;
    }
    return nullptr;
}

QVector<GlyphCode> printableGlyphCodes() {
    QVector<GlyphCode> codes;
    for (int code = kFirstPrintable; code <= kLastPrintable; ++code)
        codes.append({code, code});
    return codes;
}

void appendDoubleByteCodes(QVector<GlyphCode> &codes, const DoubleByteSpace &space) {
    const char *codecName = codecNameFor(space.encodingId);
    for (int lead = 1; lead <= 0xFF; ++lead) {
        if (!inRanges(space.leads, lead))
            continue;
        for (int trail = 0; trail <= 0xFF; ++trail) {
            const int code = lead * 256 + trail;
            if (inRanges(space.trails, trail))
                codes.append({code, codeToChar(code, codecName)});
        }
    }
}

void appendUnicodeCodes(QVector<GlyphCode> &codes) {
    for (int code = FontFormat::kSingleByteCodes; code < FontFormat::kDoubleByteCodes; ++code)
        codes.append({code, code});
}

} // namespace

CodeSpace singleByteCodeSpace(const RenderSettings &cell) {
    return {FontFormat::kSingleByteCodes, cell.glyphWidth / 2, printableGlyphCodes()};
}

CodeSpace doubleByteCodeSpace(const RenderSettings &cell, EncodingId encodingId) {
    if (encodingId == UnicodeEncoding) {
        // The one table whose space takes half the height rather than half the width.
        CodeSpace space{FontFormat::kDoubleByteCodes, cell.glyphHeight / 2, printableGlyphCodes()};
        appendUnicodeCodes(space.glyphCodes);
        return space;
    }
    const DoubleByteSpace *doubleByte = doubleByteSpace(encodingId);
    if (!doubleByte)
        return {};
    CodeSpace space{FontFormat::kDoubleByteCodes, cell.glyphWidth / 2, printableGlyphCodes()};
    appendDoubleByteCodes(space.glyphCodes, *doubleByte);
    return space;
}

int asciiGlyphCodeCount() {
    return kLastPrintable - kFirstPrintable + 1;
}

int codeSpaceGlyphCodeCount(EncodingId encodingId) {
    if (encodingId == UnicodeEncoding)
        return asciiGlyphCodeCount() + FontFormat::kDoubleByteCodes - FontFormat::kSingleByteCodes;
    const DoubleByteSpace *space = doubleByteSpace(encodingId);
    if (!space)
        return 0;
    return asciiGlyphCodeCount() + byteCount(space->leads) * byteCount(space->trails);
}
