/*
 * SPDX-License-Identifier: MIT
 * Copyright (c) 2026 Orvik Font developers
 *
 * An LVGL font over an Orvik Font file, for LVGL 8.3 and 9.x (told apart by LVGL's own
 * LVGL_VERSION_MAJOR). The file stays where it is, in external flash read through the
 * reader's callback or in memory-mapped flash: nothing of it is copied into RAM but the glyph
 * being drawn, and that only where LVGL needs it (see below).
 *
 * Copy into the firmware project: ../orvik_font.{h,c} and orvik_font_lvgl{,_base}.{h,c}.
 * Include LVGL as LVGL's generated fonts do: "lvgl.h" when LV_LVGL_H_INCLUDE_SIMPLE is
 * defined, else "lvgl/lvgl.h".
 *
 *   static orvik_font_lvgl cjk;
 *   orvik_font file;
 *   orvik_font_open(&file, spi_flash_read, NULL, FONT_SIZE);
 *   orvik_font_lvgl_init(&cjk, &file, &map, 13, NULL, 0); (map: null for a UNICODE file)
 *   lv_obj_set_style_text_font(label, &cjk.lv_font, 0);
 *
 * Glyphs. Each glyph is its cell: the box is the cell (width x height), the advance the
 * entry's; a 4-, 2- or 1-bit file is LVGL's A4, A2 or A1 glyph, each level drawn at opacity
 * level x 17. A dense or sparse index alike. The line height is the cell's
 * height and every cell's top is the top of the line, as render draws it.
 * - LVGL 9: a glyph's bitmap is read with one read (one callback call) straight into LVGL's
 *   glyph buffer and widened there to LVGL's 8-bit alpha. A font in memory also offers its
 *   bitmaps in place (static_bitmap) to draw units that take 4-bit glyphs as they are.
 * - LVGL 8: a font in memory is drawn from the file's bytes in place; a font read through the
 *   callback is read into glyph_buffer, one read a glyph: give one of at least
 *   ORVIK_FONT_LVGL_GLYPH_BYTES(width, height) bytes (LVGL 9 needs none: null and 0).
 * A character the file does not draw goes to the font's fallback (lv_font.fallback) when one
 * is set, and else (or when the fallback lacks it too) is a gap of half a cell, as render
 * draws it.
 *
 * The baseline. The file has none (the glyphs sit where the face put them in the cell):
 * baseline is the row, from the cell's top, that LVGL takes for the baseline when it mixes
 * this font with another (a fallback) or draws an underline. The face's ascent at the size
 * the file was drawn at is the right value; read off the file, it is the row below the ink of
 * a capital without descender ("orvik-font-cli dump FILE --char H": the last row with ink,
 * + 1). Any value from 0 to the cell's height draws this font's own glyphs the same.
 */
#ifndef ORVIK_FONT_LVGL_H
#define ORVIK_FONT_LVGL_H

#if defined(LV_LVGL_H_INCLUDE_SIMPLE)
#include "lvgl.h"
#else
#include "lvgl/lvgl.h"
#endif

#include "orvik_font.h"
#include "orvik_font_lvgl_base.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The glyph buffer LVGL 8 needs for a font read through the callback, enough at any depth. */
#define ORVIK_FONT_LVGL_GLYPH_BYTES(width, height) ORVIK_FONT_BITMAP_BYTES(width, height)

typedef struct orvik_font_lvgl {
    lv_font_t lv_font; /* give &driver.lv_font to LVGL; set lv_font.fallback as you like */
    orvik_font file;   /* a copy of the open file's record (a few bytes), not of the file */
    orvik_font_map map;
    int has_map;
    unsigned char *glyph;
    size_t glyph_size;
    /* LVGL 8 asks for a bitmap by character, right after its description: the entry found
     * then, so that it is not looked up twice. */
    uint32_t described;
    orvik_font_entry described_entry;
} orvik_font_lvgl;

/* Makes driver->lv_font draw file (opened with orvik_font_open or orvik_font_open_memory;
 * the record is copied, the callback's context must stay valid). map: the file's Unicode
 * map, needed for a GB2312, GBK or SJIS file, null for a UNICODE or ASCII file. baseline: see
 * above, 0 to the cell's height. glyph_buffer, glyph_size: see above. Returns
 * ORVIK_FONT_ERROR_ARGUMENT for a file that did not open, a baseline outside the cell, a
 * missing map or glyph buffer where one is needed, or a small buffer; what
 * orvik_font_map_fits returns for a map of another file. */
orvik_font_status orvik_font_lvgl_init(orvik_font_lvgl *driver, const orvik_font *file,
                                       const orvik_font_map *map, unsigned baseline,
                                       void *glyph_buffer, size_t glyph_size);

/* The file's code for a Unicode character, and its entry: ORVIK_FONT_OK only when the file
 * draws it (a glyph or a space). */
orvik_font_status orvik_font_lvgl_entry(const orvik_font_lvgl *driver, uint32_t character,
                                        orvik_font_entry *entry);

#ifdef __cplusplus
}
#endif

#endif /* ORVIK_FONT_LVGL_H */
