#pragma once

#include "format/encodings.h"
#include "render/rendersettings.h"

#include <QVector>

// The fixed code spaces: which codes get a glyph and which UTF-16 unit is drawn for each.

// A code that gets a glyph, and the UTF-16 unit drawn for it.
struct GlyphCode {
    int code;
    int unit;
};

// One code space's table: its number of entries, the advance of its space entry and its
// glyph codes in ascending order. Line feed and carriage return take the cell's width.
struct CodeSpace {
    int entries = 0;
    int spaceAdvance = 0;
    QVector<GlyphCode> glyphCodes;
};

// The 256-code ASCII table: the printable characters 33 to 126.
CodeSpace singleByteCodeSpace(const RenderSettings &cell);

// The 65,536-code table of GB2312, GBK, SJIS or UNICODE (by encodingId): printable ASCII at
// its byte values, then the encoding's codes. Any other id has no table (no entries).
CodeSpace doubleByteCodeSpace(const RenderSettings &cell, EncodingId encodingId);

// The number of glyph codes of doubleByteCodeSpace(encodingId) (0 for an id without a
// table), and of ASCII; counted without drawing or decoding anything.
int codeSpaceGlyphCodeCount(EncodingId encodingId);
int asciiGlyphCodeCount();
