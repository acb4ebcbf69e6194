/*
 * SPDX-License-Identifier: MIT
 * Copyright (c) 2026 Orvik Font developers
 *
 * The parts of the LVGL font driver that need no LVGL, so that they build and are tested
 * alone: the Unicode map of a file indexed by GB2312, GBK or Shift-JIS codes, and the
 * widening of a glyph's 1-, 2- or 4-bit pixels to the 8-bit alpha LVGL 9 draws. Strict C99, no
 * allocation, no stdio, like orvik_font.h.
 */
#ifndef ORVIK_FONT_LVGL_BASE_H
#define ORVIK_FONT_LVGL_BASE_H

#include "orvik_font.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ---- The Unicode map ------------------------------------------------------------------ */

/* LVGL asks for Unicode code points; a GB2312, GBK or SJIS file is indexed by its own codes.
 * "orvik-font-cli export FILE.bin --unicode-map -o MAP" writes, for exactly the characters the
 * file draws (its glyphs and spaces), the code each one has in the file, found with the tool's
 * own codecs (render's rule), sorted by character for a binary search. A UNICODE or ASCII file
 * needs none: its codes are the characters.
 *
 * Layout: a 16-byte header, then one 4-byte entry per character. Big-endian fields. */
#define ORVIK_FONT_MAP_MAGIC "KVRN_M" /* six bytes, no terminator */
#define ORVIK_FONT_MAP_MAGIC_SIZE 6
#define ORVIK_FONT_MAP_VERSION_OFFSET 6 /* 1 */
#define ORVIK_FONT_MAP_VERSION 1
#define ORVIK_FONT_MAP_ENCODING_OFFSET 7 /* the font's encoding, ORVIK_FONT_ENCODING_* */
#define ORVIK_FONT_MAP_COUNT_OFFSET 8    /* 4 bytes: the entries */
/* The font's checksum as stored in it (low byte first), so that a map of another file is
 * refused. Bytes 14 and 15 are zero. */
#define ORVIK_FONT_MAP_CHECKSUM_OFFSET 12
#define ORVIK_FONT_MAP_HEADER_SIZE 16
/* An entry: the character (a BMP code point, 2 bytes), then its code in the file (2 bytes). */
#define ORVIK_FONT_MAP_ENTRY_SIZE 4

/* An open map, read from memory or through the same kind of callback as the font. */
typedef struct orvik_font_map {
    const unsigned char *memory; /* the map, or null when read through the callback */
    orvik_font_read_fn read;
    void *context;
    uint32_t count;    /* entries */
    uint16_t checksum; /* the font's */
    uint8_t encoding;
} orvik_font_map;

/* Open a map and check its header and size: ORVIK_FONT_ERROR_TOO_SHORT, _MAGIC (also for a
 * version this reader does not know), _LENGTH (the size is not the header and the entries),
 * _ENCODING (not a double-byte encoding) or _READ. */
orvik_font_status orvik_font_map_open_memory(orvik_font_map *map, const void *data, size_t size);
orvik_font_status orvik_font_map_open(orvik_font_map *map, orvik_font_read_fn read, void *context,
                                      uint32_t size);

/* Whether map was made for font: ORVIK_FONT_ERROR_ENCODING or _CHECKSUM when not. */
orvik_font_status orvik_font_map_fits(const orvik_font_map *map, const orvik_font *font);

/* The code of character in the file: ORVIK_FONT_OK, or ORVIK_FONT_ERROR_NO_CODE (*code is
 * then ORVIK_FONT_NO_CODE) when the file does not draw it. A binary search: at most 17 reads of
 * 4 bytes through the callback. */
orvik_font_status orvik_font_map_find(const orvik_font_map *map, uint32_t character,
                                      uint32_t *code);

/* ---- 8-bit alpha ------------------------------------------------------------------------ */

/* Widens, in place, a glyph's packed bitmap at the start of buffer (as orvik_font_read_glyph
 * stores it, bits_per_pixel 1, 2 or 4) to one byte a pixel, its level * 17 (0, 17, ... 255:
 * LVGL's opacities of 1-, 2- and 4-bit glyphs), rows of stride bytes (stride >= width). buffer
 * holds stride * height bytes. Done from the last pixel back, so that no packed byte is
 * overwritten before it is read. */
void orvik_font_widen_levels(unsigned char *buffer, unsigned width, unsigned height,
                             unsigned bits_per_pixel, size_t stride);

#ifdef __cplusplus
}
#endif

#endif /* ORVIK_FONT_LVGL_BASE_H */
