#include "fontfile/codespacebuilders.h"

#include "fontfile/encodings.h"
#include "fontfile/fontformat.h"
#include "fontfile/indextablewriter.h"
#include "text/codeconversion.h"

#include <vector>

namespace {

constexpr int kFirstPrintable = 33;
constexpr int kLastPrintable = 126;
constexpr int kLineFeed = 10;
constexpr int kCarriageReturn = 13;
constexpr int kSpace = 32;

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
    const char *codecName;
    ByteRanges leads;
    ByteRanges trails;
};

const DoubleByteSpace &gb2312Space() {
    static const DoubleByteSpace space{
        codecNameFor(Gb2312Encoding), {{0xA1, 0xF7}}, {{0xA1, 0xFE}}};
    return space;
}

const DoubleByteSpace &gbkSpace() {
    static const DoubleByteSpace space{codecNameFor(GbkEncoding), {{0x81, 0xFE}}, {{0x40, 0xFE}}};
    return space;
}

const DoubleByteSpace &shiftJisSpace() {
    static const DoubleByteSpace space{
        codecNameFor(ShiftJisEncoding), {{0x81, 0x9F}, {0xE0, 0xFC}}, {{0x40, 0x7E}, {0x80, 0xFC}}};
    return space;
}

// A code that gets a glyph, and the UTF-16 unit drawn for it.
struct GlyphCode {
    int code;
    int unit;
};

// One code space's table: its size, its space advance and its glyph codes in ascending order.
struct CodeSpaceTable {
    int entries = 0;
    int spaceAdvance = 0;
    QVector<GlyphCode> glyphCodes;
};

QVector<GlyphCode> printableGlyphCodes() {
    QVector<GlyphCode> codes;
    for (int code = kFirstPrintable; code <= kLastPrintable; ++code)
        codes.append({code, code});
    return codes;
}

CodeSpaceTable singleByteTable(const GenerationSettings &settings) {
    return {FontFormat::kSingleByteCodes, settings.glyphWidth / 2, printableGlyphCodes()};
}

CodeSpaceTable doubleByteTable(const GenerationSettings &settings, const DoubleByteSpace &space) {
    CodeSpaceTable table{FontFormat::kDoubleByteCodes, settings.glyphWidth / 2,
                         printableGlyphCodes()};
    for (int lead = 1; lead <= 0xFF; ++lead) {
        if (!inRanges(space.leads, lead))
            continue;
        for (int trail = 0; trail <= 0xFF; ++trail) {
            const int code = lead * 256 + trail;
            if (inRanges(space.trails, trail))
                table.glyphCodes.append({code, codeToChar(code, space.codecName)});
        }
    }
    return table;
}

CodeSpaceTable unicodeTable(const GenerationSettings &settings) {
    CodeSpaceTable table{FontFormat::kDoubleByteCodes, settings.glyphHeight / 2,
                         printableGlyphCodes()};
    for (int code = FontFormat::kSingleByteCodes; code < FontFormat::kDoubleByteCodes; ++code)
        table.glyphCodes.append({code, code});
    return table;
}

QVector<int> unitsOf(const QVector<GlyphCode> &codes) {
    QVector<int> units;
    units.reserve(codes.size());
    for (const GlyphCode &code : codes)
        units.append(code.unit);
    return units;
}

int renderableCount(const QVector<GlyphCode> &codes) {
    int count = 0;
    for (const GlyphCode &code : codes)
        count += code.unit <= kHighestRenderableCode ? 1 : 0;
    return count;
}

void putEntryWithoutGlyph(IndexTableWriter &writer, const GenerationSettings &settings, int code,
                          int spaceAdvance) {
    switch (code) {
    case kLineFeed:
        writer.putEntryWithoutGlyph(code, LineFeedEntry, settings.glyphWidth);
        break;
    case kCarriageReturn:
        writer.putEntryWithoutGlyph(code, CarriageReturnEntry, settings.glyphWidth);
        break;
    case kSpace:
        writer.putEntryWithoutGlyph(code, SpaceEntry, spaceAdvance);
        break;
    default:
        writer.putEntryWithoutGlyph(code, NoEntry, 0);
    }
}

// Every code in ascending order, so that the running state ends as a code-by-code build leaves
// it; the glyphs come from the stream in the same order.
void writeTable(GenerationSettings &settings, QByteArray &index, QByteArray &data,
                const CodeSpaceTable &table, const RenderProgress &progress) {
    GlyphStream glyphs(settings, unitsOf(table.glyphCodes), progress);
    IndexTableWriter writer(settings, index, table.entries, data);
    int nextGlyphCode = 0;
    for (int code = 0; code < table.entries; ++code) {
        if (nextGlyphCode < table.glyphCodes.size() &&
            table.glyphCodes.at(nextGlyphCode).code == code) {
            ++nextGlyphCode;
            const GlyphBitmap glyph = glyphs.next();
            if (glyph.isEmpty())
                writer.putEntryWithoutGlyph(code, NoEntry, 0);
            else
                writer.putGlyph(code, glyph);
        } else {
            putEntryWithoutGlyph(writer, settings, code, table.spaceAdvance);
        }
    }
}

void appendTable(GenerationSettings &settings, QByteArray &out, const CodeSpaceTable &table,
                 const RenderProgress &progress) {
    settings.nextOffset = FontFormat::kIndexStart + FontFormat::kIndexEntrySize * table.entries;
    settings.glyphCount = 0;
    reserveBody(out, settings, table.entries, renderableCount(table.glyphCodes));
    writeTable(settings, out, out, table, progress);
}

void appendDoubleByteBody(GenerationSettings &settings, QByteArray &out,
                          const DoubleByteSpace &space, const RenderProgress &progress) {
    appendTable(settings, out, doubleByteTable(settings, space), progress);
}

void appendUnicodeBody(GenerationSettings &settings, QByteArray &out,
                       const RenderProgress &progress) {
    appendTable(settings, out, unicodeTable(settings), progress);
}

} // namespace

void buildSingleByteTable(GenerationSettings &settings, QByteArray &index, QByteArray &data) {
    const CodeSpaceTable table = singleByteTable(settings);
    reserveBody(index, settings, table.entries, 0);
    reserveBody(data, settings, 0, renderableCount(table.glyphCodes));
    writeTable(settings, index, data, table, {});
}

void appendAsciiBody(GenerationSettings &settings, QByteArray &out,
                     const RenderProgress &progress) {
    settings.glyphAdvance = 0;
    appendTable(settings, out, singleByteTable(settings), progress);
}

void appendCodeSpaceBody(GenerationSettings &settings, QByteArray &out,
                         const RenderProgress &progress) {
    switch (settings.encodingId) {
    case UnicodeEncoding:
        appendUnicodeBody(settings, out, progress);
        break;
    case GbkEncoding:
        appendDoubleByteBody(settings, out, gbkSpace(), progress);
        break;
    case Gb2312Encoding:
        appendDoubleByteBody(settings, out, gb2312Space(), progress);
        break;
    case ShiftJisEncoding:
        appendDoubleByteBody(settings, out, shiftJisSpace(), progress);
        break;
    default:
        break;
    }
}

QByteArray buildAsciiBody(GenerationSettings &settings) {
    QByteArray body;
    appendAsciiBody(settings, body);
    return body;
}

QByteArray buildGb2312Body(GenerationSettings &settings) {
    QByteArray body;
    appendDoubleByteBody(settings, body, gb2312Space(), {});
    return body;
}

QByteArray buildGbkBody(GenerationSettings &settings) {
    QByteArray body;
    appendDoubleByteBody(settings, body, gbkSpace(), {});
    return body;
}

QByteArray buildShiftJisBody(GenerationSettings &settings) {
    QByteArray body;
    appendDoubleByteBody(settings, body, shiftJisSpace(), {});
    return body;
}

QByteArray buildUnicodeBody(GenerationSettings &settings) {
    QByteArray body;
    appendUnicodeBody(settings, body, {});
    return body;
}

QByteArray buildCodeSpaceBody(GenerationSettings &settings) {
    QByteArray body;
    appendCodeSpaceBody(settings, body);
    return body;
}

int asciiGlyphCodeCount() {
    return kLastPrintable - kFirstPrintable + 1;
}

int codeSpaceGlyphCodeCount(int encodingId) {
    const auto doubleByteCount = [](const DoubleByteSpace &space) {
        return asciiGlyphCodeCount() + byteCount(space.leads) * byteCount(space.trails);
    };
    switch (encodingId) {
    case UnicodeEncoding:
        return asciiGlyphCodeCount() + FontFormat::kDoubleByteCodes - FontFormat::kSingleByteCodes;
    case GbkEncoding:
        return doubleByteCount(gbkSpace());
    case Gb2312Encoding:
        return doubleByteCount(gb2312Space());
    case ShiftJisEncoding:
        return doubleByteCount(shiftJisSpace());
    default:
        return 0;
    }
}
