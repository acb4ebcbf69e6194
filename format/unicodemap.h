#pragma once

#include "format/fontreader.h"

#include <QByteArray>
#include <QVector>

// The Unicode map of a GB2312, GBK or SJIS font file, as the display side's LVGL driver reads
// it (device/lvgl/orvik_font_lvgl_base.h has the layout): for each character the file draws
// (a glyph or a space), the code render finds for it, sorted by character.
struct UnicodeMapEntry {
    uint character = 0;
    int code = -1;
};

// The entries: every code of the file with a glyph or a space is decoded with the tool's codec
// and kept when render finds that character at a code that draws (the code the codec writes,
// which may be another code of the same character: Shift-JIS has a few twice). Empty for a
// UNICODE or ASCII file, whose codes are the characters.
QVector<UnicodeMapEntry> unicodeMapEntries(const FontReader &font);

// The map as a file: its header (with the font's encoding and stored checksum) and entries.
QByteArray unicodeMapBytes(const FontReader &font);
