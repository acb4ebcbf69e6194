#pragma once

#include <QByteArray>
#include <QtGlobal>

// The layout of a font file: a 256-byte header, an index table of 5-byte entries (one per
// code, the entry of code c at kIndexStart + 5 * c) and the glyph bitmaps. Multi-byte
// fields are big-endian, except the checksum, which is stored low byte first.
namespace FontFormat {

constexpr int kHeaderSize = 256;
constexpr int kIndexStart = kHeaderSize;
constexpr int kIndexEntrySize = 5;
constexpr int kSingleByteCodes = 256;
constexpr int kDoubleByteCodes = 65536;
// Where the glyph data starts behind a 256-entry and a 65,536-entry index table.
constexpr int kSingleByteDataStart = kIndexStart + kIndexEntrySize * kSingleByteCodes; // 1,536
constexpr int kDoubleByteDataStart = kIndexStart + kIndexEntrySize * kDoubleByteCodes; // 0x50100
// Glyph offsets are 28-bit: an offset must stay below this.
constexpr qint64 kOffsetLimit = qint64(1) << 28;
// The kind takes the high nibble of an entry's second byte.
constexpr int kHighestEntryKind = 15;
// The glyph count is a 16-bit field, the length field 32 bits.
constexpr int kHighestGlyphCount = 0xFFFF;
constexpr qint64 kHighestDataLength = 0xFFFFFFFFLL;

// Header fields, by byte offset.
constexpr char kMagic[] = "KVRN_2"; // six bytes, no terminator in the file
constexpr int kMagicOffset = 0;
constexpr int kMagicSize = 6;
constexpr int kChecksumLowOffset = 6;
constexpr int kChecksumHighOffset = 7;
constexpr int kChecksumStart = 8;     // the checksum covers the file from here to the end
constexpr int kDataLengthOffset = 8;  // 4 bytes: file length - 8
constexpr int kConstant12Offset = 12; // always 1
constexpr int kGlyphCountOffset = 13; // 2 bytes
constexpr int kCodeClassOffset = 15;
constexpr int kEncodingIdOffset = 16;
constexpr int kConst17Offset = 17;
constexpr int kConst18Offset = 18;
constexpr int kBitsPerPixelOffset = 19;
constexpr int kGlyphWidthOffset = 20;
constexpr int kGlyphHeightOffset = 21;
constexpr int kConst22Offset = 22;

} // namespace FontFormat

// entryKind: what an index entry describes.
enum EntryKind {
    NoEntry = 0,
    CarriageReturnEntry = 1,
    LineFeedEntry = 2,
    SpaceEntry = 3,
    GlyphEntry = 15
};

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

// The header fields the generator knows before the body is built.
struct FontHeader {
    int codeClass = 0;
    int encodingId = 0;
    int headerConst17 = 128;
    int headerConst18 = 0;
    int bitsPerPixel = 4;
    int glyphWidth = 0;
    int glyphHeight = 0;
    int headerConst22 = 1;
};

// The 256-byte header with magic, constants and the fields above (low 8 bits each); length,
// glyph count and checksum are zero until the file is finished.
QByteArray encodeHeader(const FontHeader &header);

// Writes the length field (fileLength - 8) and the glyph count into a header's bytes.
void putLengthAndCount(char *header, qint64 fileLength, int glyphCount);

// Writes the checksum into a header's bytes, low byte first.
void putChecksum(char *header, quint16 checksum);

// Fills in length (file length - 8), glyph count and, last, the checksum over byte 8 to
// the end of a complete file.
void finishFontFile(QByteArray &file, int glyphCount);
