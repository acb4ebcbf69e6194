#pragma once

// Font files with one thing wrong, each made by changing one field of a valid file and
// sealing it again (length and checksum made to match), so that only that fault is left.
// The core reader's and the display-side reader's tests run the same table.

#include "format/fontbytes.h"
#include "format/fontsketches.h"

#include "device/orvik_font.h"
#include "format/fontreader.h"

#include <QList>

struct DamagedFile {
    const char *name;
    QByteArray bytes;
    QList<FontProblemKind> problems; // what the core reader finds, in order
    orvik_font_status deviceStatus;  // what the display-side reader refuses it with
    int code = -1; // the entry whose lookup fails; -1 when opening or verifying fails
};

inline QByteArray withByte(QByteArray bytes, int at, int value) {
    bytes[at] = char(value);
    return resealed(bytes);
}

// The entry of code with another kind nibble or another offset.
inline QByteArray withEntry(QByteArray bytes, int code, int kind, quint32 offset) {
    char *entry = bytes.data() + ORVIK_FONT_INDEX_START + ORVIK_FONT_ENTRY_SIZE * code;
    entry[1] = char(kind << 4 | (offset >> 24 & 0x0F));
    entry[2] = char(offset >> 16);
    entry[3] = char(offset >> 8);
    entry[4] = char(offset);
    return resealed(bytes);
}

inline quint32 entryOffset(const QByteArray &bytes, int code) {
    return quint32(readEntry(bytes, ORVIK_FONT_INDEX_START, code).offset);
}

// A sparse file whose header counts another number of entries.
inline QByteArray withSparseCount(QByteArray bytes, quint32 count) {
    putBigEndian32(bytes, 23, count);
    return resealed(bytes);
}

// A sparse file with the codes of its first two entries swapped: they descend.
inline QByteArray withSwappedSparseCodes(QByteArray bytes) {
    const QByteArray first = bytes.mid(256, 2);
    bytes.replace(256, 2, bytes.mid(256 + 7, 2));
    bytes.replace(256 + 7, 2, first);
    return resealed(bytes);
}

// ascii: a valid ASCII file of 10 x 10 cells (94 bitmaps of 50 bytes); custom: a valid
// custom set (65,536 entries).
inline QList<DamagedFile> damagedFiles(const QByteArray &ascii, const QByteArray &custom) {
    using P = FontProblemKind;
    const int glyphCount = ORVIK_FONT_GLYPH_COUNT_OFFSET + 1; // low byte of the count
    const int a = 'A';
    const quint32 offsetOfA = entryOffset(ascii, a);
    QByteArray badChecksum = ascii;
    badChecksum[ORVIK_FONT_CHECKSUM_LOW_OFFSET] =
        char(~badChecksum[ORVIK_FONT_CHECKSUM_LOW_OFFSET]);
    QByteArray badLength = ascii;
    badLength[ORVIK_FONT_DATA_LENGTH_OFFSET + 3] =
        char(badLength[ORVIK_FONT_DATA_LENGTH_OFFSET + 3] + 1);
    badLength = resealed(badLength, true);
    const QByteArray sparse = sketchFont(sparseSketch(1));

    return {
        {"empty file", QByteArray(), {P::HeaderTooShort}, ORVIK_FONT_ERROR_TOO_SHORT},
        {"header cut short", ascii.left(100), {P::HeaderTooShort}, ORVIK_FONT_ERROR_TOO_SHORT},
        {"not a font file",
         QByteArray("PK\x03\x04"),
         {P::HeaderTooShort, P::BadMagic},
         ORVIK_FONT_ERROR_TOO_SHORT},
        {"magic", withByte(ascii, 0, 'X'), {P::BadMagic}, ORVIK_FONT_ERROR_MAGIC},
        {"length field", badLength, {P::LengthMismatch}, ORVIK_FONT_ERROR_LENGTH},
        {"checksum", badChecksum, {P::ChecksumMismatch}, ORVIK_FONT_ERROR_CHECKSUM},
        {"code class",
         withByte(ascii, ORVIK_FONT_CODE_CLASS_OFFSET, 7),
         {P::UnknownEncoding},
         ORVIK_FONT_ERROR_ENCODING},
        {"encoding of another class",
         withByte(ascii, ORVIK_FONT_ENCODING_OFFSET, 4),
         {P::UnknownEncoding},
         ORVIK_FONT_ERROR_ENCODING},
        {"cell width 0",
         withByte(ascii, ORVIK_FONT_WIDTH_OFFSET, 0),
         {P::EmptyCell},
         ORVIK_FONT_ERROR_CELL},
        {"bits per pixel",
         withByte(ascii, ORVIK_FONT_BITS_PER_PIXEL_OFFSET, 8),
         {P::BadBitsPerPixel},
         ORVIK_FONT_ERROR_CELL},
        {"glyph count too high",
         withByte(ascii, glyphCount, 95),
         {P::GlyphCountMismatch},
         ORVIK_FONT_ERROR_GLYPH_COUNT},
        {"glyph count too low",
         withByte(ascii, glyphCount, 93),
         {P::GlyphCountMismatch, P::TooManyGlyphs},
         ORVIK_FONT_ERROR_GLYPH_COUNT},
        {"glyph data cut short",
         resealed(ascii.left(ascii.size() - 10)),
         {P::GlyphCountMismatch, P::PartialBitmap, P::BadGlyphOffset}, // the last bitmap
         ORVIK_FONT_ERROR_GLYPH_COUNT},
        {"file ends in the single-byte table",
         resealed(ascii.left(1000)),
         {P::IndexOutsideFile},
         ORVIK_FONT_ERROR_INDEX},
        {"file ends in the double-byte table",
         resealed(custom.left(0x50000)),
         {P::IndexOutsideFile},
         ORVIK_FONT_ERROR_INDEX},
        {"entry kind",
         withEntry(ascii, a, 7, offsetOfA),
         {P::UnknownEntryKind},
         ORVIK_FONT_ERROR_ENTRY_KIND,
         a},
        {"glyph offset at the end",
         withEntry(ascii, a, 15, quint32(ascii.size())),
         {P::BadGlyphOffset},
         ORVIK_FONT_ERROR_GLYPH_OFFSET,
         a},
        {"glyph offset in the table",
         withEntry(ascii, a, 15, 256),
         {P::BadGlyphOffset},
         ORVIK_FONT_ERROR_GLYPH_OFFSET,
         a},
        {"glyph offset between bitmaps",
         withEntry(ascii, a, 15, offsetOfA + 2),
         {P::BadGlyphOffset},
         ORVIK_FONT_ERROR_GLYPH_OFFSET,
         a},
        {"bits per pixel 3",
         withByte(ascii, ORVIK_FONT_BITS_PER_PIXEL_OFFSET, 3),
         {P::BadBitsPerPixel},
         ORVIK_FONT_ERROR_CELL},
        {"sparse codes out of order",
         withSwappedSparseCodes(sparse),
         {P::SparseOutOfOrder},
         ORVIK_FONT_ERROR_INDEX},
        {"sparse index longer than the code space",
         withSparseCount(sparse, 65537),
         {P::SparseTooLong},
         ORVIK_FONT_ERROR_INDEX},
        {"file ends in the sparse table",
         withSparseCount(sparse, 1000),
         {P::IndexOutsideFile},
         ORVIK_FONT_ERROR_INDEX},
        {"sparse flag on a code class the format does not have",
         withByte(sparse, ORVIK_FONT_CODE_CLASS_OFFSET, 0x81 | 0x06),
         {P::UnknownEncoding},
         ORVIK_FONT_ERROR_ENCODING},
        {"glyph offset past 2^24",
         withEntry(ascii, a, 15, offsetOfA + (1u << 24)),
         {P::BadGlyphOffset},
         ORVIK_FONT_ERROR_GLYPH_OFFSET,
         a},
    };
}
