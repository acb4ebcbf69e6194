#pragma once

#include "format/fontreader.h"

#include <QByteArray>

// The Unicode map of a GB2312, GBK or SJIS font file, as the display side's LVGL driver reads
// it (device/lvgl/orvik_font_lvgl_base.h has the layout): for each character the file draws
// (a glyph or a space), the code render finds for it, sorted by character. As a file: its
// header (with the font's encoding and stored checksum) and entries.
QByteArray unicodeMapBytes(const FontReader &font);
