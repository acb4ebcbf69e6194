#pragma once

#include "device/orvik_font.h"
#include "format/encodings.h"

#include <QByteArray>
#include <QtGlobal>

// The layout of a font file: a 256-byte header, an index table of 5-byte entries (one per
// code, the entry of code c at kIndexStart + 5 * c) and the glyph bitmaps. Multi-byte
// fields are big-endian, except the checksum, which is stored low byte first. The values
// come from the display-side reader's header, so writer, reader and device agree.
namespace FontFormat {

constexpr int kHeaderSize = ORVIK_FONT_HEADER_SIZE;
constexpr int kIndexStart = ORVIK_FONT_INDEX_START;
constexpr int kIndexEntrySize = ORVIK_FONT_ENTRY_SIZE;
constexpr int kSingleByteCodes = ORVIK_FONT_SINGLE_BYTE_CODES;
constexpr int kDoubleByteCodes = int(ORVIK_FONT_DOUBLE_BYTE_CODES);
// Where the glyph data starts behind a 256-entry and a 65,536-entry index table.
constexpr int kSingleByteDataStart = int(ORVIK_FONT_SINGLE_BYTE_DATA_START); // 1,536
constexpr int kDoubleByteDataStart = int(ORVIK_FONT_DOUBLE_BYTE_DATA_START); // 0x50100
static_assert(kSingleByteDataStart == kIndexStart + kIndexEntrySize * kSingleByteCodes);
static_assert(kDoubleByteDataStart == kIndexStart + kIndexEntrySize * kDoubleByteCodes);
// Glyph offsets are 28-bit: an offset must stay below this.
constexpr qint64 kOffsetLimit = qint64(ORVIK_FONT_OFFSET_LIMIT);
static_assert(kOffsetLimit == qint64(1) << 28);
// A cell side is one header byte.
constexpr int kLargestCellSide = 255;
// Bits per pixel: 4 (the default), 2 or 1.
constexpr int kBitsPerPixel = ORVIK_FONT_BITS_PER_PIXEL;
constexpr bool isKnownDepth(int bitsPerPixel) {
    return ORVIK_FONT_DEPTH_IS_KNOWN(bitsPerPixel);
}
// Bytes of one bitmap row, of one bitmap, and of one bitmap as stored (an even length).
constexpr int rowBytes(int glyphWidth, int bitsPerPixel = kBitsPerPixel) {
    return int(ORVIK_FONT_DEPTH_ROW_BYTES(glyphWidth, bitsPerPixel));
}
constexpr int bitmapBytes(int glyphWidth, int glyphHeight, int bitsPerPixel = kBitsPerPixel) {
    return int(ORVIK_FONT_DEPTH_BITMAP_BYTES(glyphWidth, glyphHeight, bitsPerPixel));
}
constexpr int storedBitmapBytes(int glyphWidth, int glyphHeight, int bitsPerPixel = kBitsPerPixel) {
    return int(ORVIK_FONT_DEPTH_STORED_BITMAP_BYTES(glyphWidth, glyphHeight, bitsPerPixel));
}
static_assert(storedBitmapBytes(kLargestCellSide, kLargestCellSide) == 128 * 255);
static_assert(storedBitmapBytes(11, 3) == 18);
static_assert(storedBitmapBytes(11, 3, 1) == 6 && storedBitmapBytes(11, 3, 2) == 10);
static_assert(rowBytes(17, 4) == int(ORVIK_FONT_ROW_BYTES(17)));

// A sparse index: 7-byte entries (the code, then its 5-byte entry) for the codes whose entry is
// not empty, in ascending order, behind a header whose code class has kSparseClassFlag added.
constexpr int kSparseClassFlag = ORVIK_FONT_CLASS_SPARSE;
constexpr int kSparseEntrySize = ORVIK_FONT_SPARSE_ENTRY_SIZE;
constexpr int kSparseCodeSize = ORVIK_FONT_SPARSE_CODE_SIZE;
constexpr int kSparseCountOffset = ORVIK_FONT_SPARSE_COUNT_OFFSET; // 4 bytes
constexpr qint64 sparseDataStart(int entries) {
    return qint64(ORVIK_FONT_SPARSE_DATA_START(entries));
}
static_assert(sparseDataStart(1) == 264 && sparseDataStart(200) == 1656);
// The kind takes the high nibble of an entry's second byte.
constexpr int kHighestEntryKind = 15;
// The glyph count is a 16-bit field, the length field 32 bits.
constexpr int kHighestGlyphCount = 0xFFFF;
constexpr qint64 kHighestDataLength = 0xFFFFFFFFLL;

// Header fields, by byte offset.
constexpr char kMagic[] = ORVIK_FONT_MAGIC; // six bytes, no terminator in the file
constexpr int kMagicOffset = ORVIK_FONT_MAGIC_OFFSET;
constexpr int kMagicSize = ORVIK_FONT_MAGIC_SIZE;
static_assert(sizeof(kMagic) == kMagicSize + 1);
constexpr int kChecksumLowOffset = ORVIK_FONT_CHECKSUM_LOW_OFFSET;
constexpr int kChecksumHighOffset = ORVIK_FONT_CHECKSUM_HIGH_OFFSET;
constexpr int kChecksumStart = ORVIK_FONT_CHECKSUM_START;        // covers the file from here on
constexpr int kDataLengthOffset = ORVIK_FONT_DATA_LENGTH_OFFSET; // 4 bytes: length - 8
constexpr int kConstant12Offset = ORVIK_FONT_CONSTANT_12_OFFSET; // always 1
constexpr int kGlyphCountOffset = ORVIK_FONT_GLYPH_COUNT_OFFSET; // 2 bytes
constexpr int kCodeClassOffset = ORVIK_FONT_CODE_CLASS_OFFSET;
constexpr int kEncodingIdOffset = ORVIK_FONT_ENCODING_OFFSET;
constexpr int kConstant17Offset = ORVIK_FONT_CONSTANT_17_OFFSET;
constexpr int kConstant18Offset = ORVIK_FONT_CONSTANT_18_OFFSET;
constexpr int kBitsPerPixelOffset = ORVIK_FONT_BITS_PER_PIXEL_OFFSET;
constexpr int kGlyphWidthOffset = ORVIK_FONT_WIDTH_OFFSET;
constexpr int kGlyphHeightOffset = ORVIK_FONT_HEIGHT_OFFSET;
constexpr int kConstant22Offset = ORVIK_FONT_CONSTANT_22_OFFSET;

// The fixed values of the header: every file holds them, so the writer writes them itself.
constexpr int kConstant12 = ORVIK_FONT_CONSTANT_12;
constexpr int kConstant17 = ORVIK_FONT_CONSTANT_17;
constexpr int kConstant18 = ORVIK_FONT_CONSTANT_18;
constexpr int kConstant22 = ORVIK_FONT_CONSTANT_22;

} // namespace FontFormat

// entryKind: what an index entry describes.
enum EntryKind {
    NoEntry = ORVIK_FONT_KIND_NONE,
    CarriageReturnEntry = ORVIK_FONT_KIND_CARRIAGE_RETURN,
    LineFeedEntry = ORVIK_FONT_KIND_LINE_FEED,
    SpaceEntry = ORVIK_FONT_KIND_SPACE,
    GlyphEntry = ORVIK_FONT_KIND_GLYPH
};

// The advance an index entry stores: its low 8 bits (a blank glyph of a 255-pixel cell
// measures 256).
constexpr int storedAdvance(int advance) {
    return advance & 0xFF;
}

// One index entry: advance (low 8 bits stored), kind, and a 28-bit glyph offset.
struct IndexEntry {
    int advance = 0;
    int kind = NoEntry;
    quint32 offset = 0;
};

// The five bytes of an entry: advance (its low 8 bits), kind << 4 | offset bits 24-27,
// offset bits 16-23, 8-15, 0-7. The kind is kept to its nibble and the offset to its 28 bits,
// so that no value spills into a neighbouring field (a debug build asserts they fit).
void encodeIndexEntry(const IndexEntry &entry, char *out);
QByteArray encodeIndexEntry(const IndexEntry &entry);

namespace FontFormat {
// How the index table is laid out: an entry for every code, or only for the codes it holds.
enum class IndexForm { Dense, Sparse };
} // namespace FontFormat

// The header fields the generator knows before the body is built; the fixed values are the
// format's, not the generation's.
struct FontHeader {
    CodeClass codeClass = SingleByteClass; // without kSparseClassFlag
    FontFormat::IndexForm index = FontFormat::IndexForm::Dense;
    int sparseEntries = 0; // a sparse index's entries
    EncodingId encodingId = AsciiEncoding;
    int bitsPerPixel = FontFormat::kBitsPerPixel;
    int glyphWidth = 0;
    int glyphHeight = 0;
};

// The 256-byte header with magic, the fixed values and the fields above (low 8 bits each, the
// sparse entries in 4 bytes); length, glyph count and checksum are zero until the file is finished.
QByteArray encodeHeader(const FontHeader &header);

// Writes the length field (fileLength - 8) and the glyph count into a header's bytes.
void putLengthAndCount(char *header, qint64 fileLength, int glyphCount);

// Writes the checksum into a header's bytes, low byte first.
void putChecksum(char *header, quint16 checksum);

// Fills in length (file length - 8), glyph count and, last, the checksum over byte 8 to
// the end of a complete file. The writer fills the same fields as it streams a file
// (putLengthAndCount, putChecksum); this is those steps for a file in memory, with which the
// tests check where the fields go and what the checksum covers.
void finishFontFile(QByteArray &file, int glyphCount);

// A dense table (5 bytes per code, with offsets behind it) as a sparse one: the codes whose
// entry is not empty, each glyph offset moved by offsetShift, and the filler byte of an odd
// count. entries receives their count.
QByteArray sparseTableOf(const QByteArray &denseTable, qint64 offsetShift, int *entries);
