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

// The stored bitmap: two pixels a byte, the left one high, rows padded to whole bytes, the
// whole padded to an even length.
inline QByteArray sketchBitmap(uint character, int width, int height) {
    const int rowBytes = (width + 1) / 2;
    const int length = rowBytes * height;
    QByteArray bitmap(length + length % 2, '\0');
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int level = sketchLevel(character, x, y);
            char &byte = bitmap.data()[y * rowBytes + x / 2];
            byte = char(quint8(byte) | (x % 2 == 0 ? level << 4 : level));
        }
    }
    return bitmap;
}

inline QByteArray sketchFont(const FontSketch &sketch) {
    const int entryCount = sketch.codeClass == 0 ? 256 : 65536;
    const int dataStart = 256 + 5 * entryCount;
    QByteArray file(dataStart, '\0');
    auto *header = reinterpret_cast<uchar *>(file.data());
    std::memcpy(header, "KVRN_2", 6);
    const int fields[][2] = {{12, 1}, {15, sketch.codeClass}, {16, sketch.encodingId}, {17, 128},
                             {19, 4}, {20, sketch.width},     {21, sketch.height},     {22, 1}};
    for (const auto &field : fields)
        header[field[0]] = uchar(field[1]);
    int glyphs = 0;
    for (const SketchEntry &entry : sketch.entries) {
        const bool glyph = entry.kind == 15;
        const quint32 offset = glyph ? quint32(file.size()) : 0;
        auto *stored = reinterpret_cast<uchar *>(file.data()) + 256 + 5 * entry.code;
        stored[0] = uchar(glyph ? sketchAdvance(entry.character, sketch.width) : entry.advance);
        qToBigEndian<quint32>(offset, stored + 1);
        stored[1] = uchar(entry.kind << 4 | offset >> 24);
        if (glyph) {
            file += sketchBitmap(entry.character, sketch.width, sketch.height);
            ++glyphs;
        }
    }
    qToBigEndian<quint16>(quint16(glyphs), reinterpret_cast<uchar *>(file.data()) + 13);
    return resealed(file);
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
