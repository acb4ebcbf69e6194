#pragma once

// Font files put together byte by byte for the tests of the reading side, apart from the
// writer and the renderer: the header, a table and, for each glyph, a bitmap and an advance
// that depend only on its character, so a character looks the same in every file.

#include "format/fontbytes.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtEndian>
#include <cstring>

struct SketchEntry {
    int code = 0;
    int kind = 15;      // 15: a glyph of character; any other kind stores only advance
    uint character = 0; // for a glyph
    int advance = 0;    // for any other kind
};

struct FontSketch {
    int codeClass = 0; // 0: 256 entries; 1 or 2: 65,536
    int encodingId = 0;
    int width = 10;
    int height = 10;
    QList<SketchEntry> entries; // bitmaps are stored in this order
    // A sparse index: the entries' 7-byte form, in order of code, behind a count in bytes
    // 23-26 and the sparse flag 0x80 in the code class.
    bool sparse = false;
    int bitsPerPixel = 4;
};

// A level 0-15 at (x, y) of a character's glyph: no ink for a space, else ink with gaps.
inline int sketchLevel(uint character, int x, int y) {
    if (character == ' ' || (x + y + int(character)) % 5 == 0)
        return 0;
    return int(character * 3 + uint(x) * 5 + uint(y) * 7) % 16;
}

// Half the cell for a space, as a code space's space entry has it; otherwise a little less
// than the cell, by character.
inline int sketchAdvance(uint character, int width) {
    return character == ' ' ? width / 2 : width - int(character % 3);
}

// What a pixel stores at a depth: the level's top bits.
inline int sketchValue(uint character, int x, int y, int bits) {
    return sketchLevel(character, x, y) >> (4 - bits);
}

// The level a reader gives for it: 1 bit 0 or 15, 2 bits 0, 5, 10 or 15.
inline int sketchShownLevel(uint character, int x, int y, int bits) {
    static const int oneBit[] = {0, 15};
    static const int twoBits[] = {0, 5, 10, 15};
    const int value = sketchValue(character, x, y, bits);
    return bits == 1 ? oneBit[value] : bits == 2 ? twoBits[value] : value;
}

// The stored bitmap: 8 / bits pixels a byte, the leftmost in the highest bits, rows padded to
// whole bytes, the whole padded to an even length.
inline QByteArray sketchBitmap(uint character, int width, int height, int bits = 4) {
    const int perByte = 8 / bits;
    const int rowBytes = (width + perByte - 1) / perByte;
    const int length = rowBytes * height;
    QByteArray bitmap(length + length % 2, '\0');
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int value = sketchValue(character, x, y, bits);
            char &byte = bitmap.data()[y * rowBytes + x / perByte];
            byte = char(quint8(byte) | value << (8 - bits * (x % perByte + 1)));
        }
    }
    return bitmap;
}

// Where an entry's 5 bytes go: at 256 + 5 * code, or the slot of its code among the sorted
// codes of a sparse table (7 bytes each, the code first).
inline int sketchEntryPosition(const FontSketch &sketch, int code) {
    if (!sketch.sparse)
        return 256 + 5 * code;
    int slot = 0;
    for (const SketchEntry &entry : sketch.entries)
        slot += entry.code < code ? 1 : 0;
    return 256 + 7 * slot + 2;
}

inline QByteArray sketchFont(const FontSketch &sketch) {
    const int entryCount = sketch.codeClass == 0 ? 256 : 65536;
    const int sparseCount = int(sketch.entries.size());
    const int dataStart =
        sketch.sparse ? 256 + 7 * sparseCount + sparseCount % 2 : 256 + 5 * entryCount;
    QByteArray file(dataStart, '\0');
    auto *header = reinterpret_cast<uchar *>(file.data());
    std::memcpy(header, "KVRN_2", 6);
    const int codeClass = sketch.codeClass | (sketch.sparse ? 0x80 : 0);
    const int fields[][2] = {{12, 1},
                             {15, codeClass},
                             {16, sketch.encodingId},
                             {17, 128},
                             {19, sketch.bitsPerPixel},
                             {20, sketch.width},
                             {21, sketch.height},
                             {22, 1}};
    for (const auto &field : fields)
        header[field[0]] = uchar(field[1]);
    if (sketch.sparse)
        putBigEndian32(file, 23, quint32(sparseCount));
    int glyphs = 0;
    for (const SketchEntry &entry : sketch.entries) {
        const bool glyph = entry.kind == 15;
        const quint32 offset = glyph ? quint32(file.size()) : 0;
        auto *stored =
            reinterpret_cast<uchar *>(file.data()) + sketchEntryPosition(sketch, entry.code);
        if (sketch.sparse)
            qToBigEndian<quint16>(quint16(entry.code), stored - 2);
        stored[0] = uchar(glyph ? sketchAdvance(entry.character, sketch.width) : entry.advance);
        qToBigEndian<quint32>(offset, stored + 1);
        stored[1] = uchar(entry.kind << 4 | offset >> 24);
        if (glyph) {
            file += sketchBitmap(entry.character, sketch.width, sketch.height, sketch.bitsPerPixel);
            ++glyphs;
        }
    }
    qToBigEndian<quint16>(quint16(glyphs), reinterpret_cast<uchar *>(file.data()) + 13);
    return resealed(file);
}

// A small sparse UNICODE custom set, its bitmaps out of code order: line feed, space, 'A',
// U+4E2D and U+FF71, at bits per pixel.
inline FontSketch sparseSketch(int bits = 4, int width = 11, int height = 9) {
    FontSketch sketch;
    sketch.codeClass = 1;
    sketch.encodingId = 4;
    sketch.width = width;
    sketch.height = height;
    sketch.sparse = true;
    sketch.bitsPerPixel = bits;
    sketch.entries = {{0x4E2D, 15, 0x4E2D, 0},
                      {10, 15, 10, 0},
                      {0xFF71, 15, 0xFF71, 0},
                      {'A', 15, 'A', 0},
                      {' ', 15, ' ', 0}};
    return sketch;
}

// A 1-bit ASCII file of a 10 x 2 cell written out byte by byte, with the levels a reader must
// give for its one glyph, 'A': rows of 2 bytes, bit 7 of the first the leftmost pixel.
struct LiteralFile {
    QByteArray bytes;
    int code;
    QList<QList<int>> rows;
};

inline LiteralFile literalOneBitFile() {
    QByteArray file(1536, '\0');
    std::memcpy(file.data(), "KVRN_2", 6);
    const int fields[][2] = {{12, 1},   {13, 0}, {14, 1},  {15, 0}, {16, 0},
                             {17, 128}, {19, 1}, {20, 10}, {21, 2}, {22, 1}};
    for (const auto &field : fields)
        file[field[0]] = char(field[1]);
    const char entry[] = {9, char(0xF0), 0x00, 0x06, 0x00}; // advance 9, kind 15, at 1536
    std::memcpy(file.data() + 256 + 5 * 'A', entry, 5);
    file += QByteArray("\xA5\xC0\x01\x40", 4);
    return {resealed(file),
            'A',
            {{15, 0, 15, 0, 0, 15, 0, 15, 15, 15}, {0, 0, 0, 0, 0, 0, 0, 15, 0, 15}}};
}

// The same glyph's levels at 2 bits: rows of 3 bytes, four pixels a byte.
inline LiteralFile literalTwoBitFile() {
    LiteralFile file = literalOneBitFile();
    file.bytes[19] = 2;
    file.bytes.chop(4);
    file.bytes += QByteArray("\x1B\x03\x00\xE4\x30\x00", 6);
    file.bytes = resealed(file.bytes);
    file.rows = {{0, 5, 10, 15, 0, 0, 0, 15, 0, 0}, {15, 10, 5, 0, 0, 15, 0, 0, 0, 0}};
    return file;
}

// An ASCII file as the tool makes one: line feed, carriage return and space entries, and a
// glyph for each printable character 33 to 126.
inline FontSketch asciiSketch(int width = 10, int height = 10) {
    FontSketch sketch;
    sketch.width = width;
    sketch.height = height;
    sketch.entries = {{10, 2, 0, width}, {13, 1, 0, width}, {32, 3, 0, width / 2}};
    for (int code = 33; code <= 126; ++code)
        sketch.entries.append({code, 15, uint(code), 0});
    return sketch;
}

// A 65,536-entry file of code class and encoding with a glyph for each of (code, character).
inline FontSketch tableSketch(int codeClass, int encodingId, const QList<QPair<int, uint>> &glyphs,
                              int width = 10, int height = 10) {
    FontSketch sketch;
    sketch.codeClass = codeClass;
    sketch.encodingId = encodingId;
    sketch.width = width;
    sketch.height = height;
    for (const auto &glyph : glyphs)
        sketch.entries.append({glyph.first, 15, glyph.second, 0});
    return sketch;
}
