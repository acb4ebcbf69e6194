/*
 * SPDX-License-Identifier: MIT
 * Copyright (c) 2026 Orvik Font developers
 *
 * An LVGL font over an Orvik Font file; see orvik_font_lvgl.h.
 */
#include "orvik_font_lvgl.h"

#include <string.h>

#if LVGL_VERSION_MAJOR >= 9
#define ORVIK_FONT_LVGL_9 1
typedef int32_t lv_font_coord; /* of line_height and base_line */
#elif LVGL_VERSION_MAJOR == 8 && LVGL_VERSION_MINOR >= 3
#define ORVIK_FONT_LVGL_9 0
typedef lv_coord_t lv_font_coord;
#else
#error "orvik_font_lvgl needs LVGL 8.3 or 9.x"
#endif

/* The driver behind an lv_font_t it filled in. LVGL hands the font back as const; the driver
 * itself is the caller's writable record. */
static orvik_font_lvgl *driver_of(const lv_font_t *font) {
    return (orvik_font_lvgl *)(void *)(uintptr_t)font->dsc;
}

orvik_font_status orvik_font_lvgl_entry(const orvik_font_lvgl *driver, uint32_t character,
                                        orvik_font_entry *entry) {
    uint32_t code = character;
    orvik_font_status status;
    if (!driver || !entry)
        return ORVIK_FONT_ERROR_ARGUMENT;
    if (driver->has_map) {
        status = orvik_font_map_find(&driver->map, character, &code);
        if (status != ORVIK_FONT_OK)
            return status;
    } else if ((driver->file.encoding == ORVIK_FONT_ENCODING_ASCII && character > 0x7Fu) ||
               character > 0xFFFFu || (character >= 0xD800u && character <= 0xDFFFu)) {
        return ORVIK_FONT_ERROR_NO_CODE; /* as render: no code outside the BMP or for 0x80+ */
    }
    status = orvik_font_entry_of(&driver->file, code, entry);
    if (status != ORVIK_FONT_OK)
        return status;
    return entry->kind == ORVIK_FONT_KIND_GLYPH || entry->kind == ORVIK_FONT_KIND_SPACE
               ? ORVIK_FONT_OK
               : ORVIK_FONT_ERROR_NO_CODE;
}

/* The glyph box: the cell. LVGL 8 reads a bitmap as one stream of pixels, with no padding at
 * a row's end, so a cell whose rows end inside a byte is described as wide as its whole
 * bytes: the file leaves the bits behind a row's last pixel 0, which are then those columns,
 * and draw nothing. */
static uint16_t box_width(const orvik_font *file) {
#if ORVIK_FONT_LVGL_9
    return file->width;
#else
    return (uint16_t)(ORVIK_FONT_DEPTH_ROW_BYTES(file->width, file->bits_per_pixel) * 8u /
                      file->bits_per_pixel);
#endif
}

#if !ORVIK_FONT_LVGL_9
static uint32_t bitmap_bytes(const orvik_font *file) {
    return ORVIK_FONT_DEPTH_BITMAP_BYTES(file->width, file->height, file->bits_per_pixel);
}
#endif

static bool describe(const lv_font_t *font, lv_font_glyph_dsc_t *glyph, uint32_t letter,
                     uint32_t letter_next) {
    orvik_font_lvgl *driver = driver_of(font);
    const orvik_font *file = &driver->file;
    orvik_font_entry entry;
    (void)letter_next;
    /* Control characters are LVGL's (line breaks, markers): no glyph, as for its own fonts,
     * though a custom set holds a line feed as one. */
    if (letter < 0x20u)
        return false;
    glyph->ofs_x = 0;
    glyph->is_placeholder = 0;
#if ORVIK_FONT_LVGL_9
    glyph->stride = 0;
    glyph->gid.index = 0;
#endif
    if (orvik_font_lvgl_entry(driver, letter, &entry) != ORVIK_FONT_OK) {
        /* A gap of half a cell, as render draws it; offered as a placeholder when there is a
         * fallback, so that LVGL takes the fallback's glyph when it has one. */
        glyph->adv_w = (uint16_t)(file->width / 2u);
        glyph->box_w = glyph->box_h = 0;
        glyph->ofs_y = 0;
        glyph->is_placeholder = font->fallback ? 1u : 0u;
#if ORVIK_FONT_LVGL_9
        glyph->format = LV_FONT_GLYPH_FORMAT_NONE;
#else
        glyph->bpp = 0;
#endif
        return true;
    }
    glyph->adv_w = entry.advance;
    if (entry.kind == ORVIK_FONT_KIND_SPACE) {
        glyph->box_w = glyph->box_h = 0;
        glyph->ofs_y = 0;
    } else {
        glyph->box_w = box_width(file);
        glyph->box_h = file->height;
        /* The cell's top at the line's top: LVGL puts a box's bottom ofs_y above the
         * baseline, which lies base_line above the line's bottom. */
        glyph->ofs_y = (int16_t)-font->base_line;
    }
#if ORVIK_FONT_LVGL_9
    /* LVGL's 1-, 2- and 4-bit formats, whose opacities are the file's levels x 17. */
    glyph->format = file->bits_per_pixel == 1u   ? LV_FONT_GLYPH_FORMAT_A1
                    : file->bits_per_pixel == 2u ? LV_FONT_GLYPH_FORMAT_A2
                                                 : LV_FONT_GLYPH_FORMAT_A4;
    glyph->stride = (uint16_t)ORVIK_FONT_DEPTH_ROW_BYTES(file->width, file->bits_per_pixel);
    glyph->gid.index = entry.offset;
#else
    glyph->bpp = file->bits_per_pixel & 0x0Fu;
    driver->described = letter;
    driver->described_entry = entry;
#endif
    return true;
}

#if ORVIK_FONT_LVGL_9
/* One read of the packed bitmap into LVGL's glyph buffer, widened there to 8-bit alpha (the
 * buffer holds stride x height bytes, more than the packed bitmap). */
static const void *bitmap_of(lv_font_glyph_dsc_t *glyph, lv_draw_buf_t *buffer) {
    const orvik_font_lvgl *driver = driver_of(glyph->resolved_font);
    const orvik_font *file = &driver->file;
    orvik_font_entry entry;
    if (glyph->req_raw_bitmap || !buffer || glyph->gid.index == 0)
        return NULL;
    entry.kind = ORVIK_FONT_KIND_GLYPH;
    entry.offset = glyph->gid.index;
    entry.advance = (uint8_t)glyph->adv_w;
    if (buffer->header.stride < file->width ||
        buffer->data_size < (uint32_t)buffer->header.stride * file->height ||
        orvik_font_read_glyph(file, &entry, buffer->data, buffer->data_size) != ORVIK_FONT_OK)
        return NULL;
    orvik_font_widen_levels(buffer->data, file->width, file->height, file->bits_per_pixel,
                            buffer->header.stride);
    lv_draw_buf_flush_cache(buffer, NULL);
    return buffer;
}
#else
/* The bitmap in place for a font in memory, else read into the driver's glyph buffer. */
static const uint8_t *bitmap_of(const lv_font_t *font, uint32_t letter) {
    orvik_font_lvgl *driver = driver_of(font);
    const orvik_font *file = &driver->file;
    orvik_font_entry entry = driver->described_entry;
    if ((driver->described != letter &&
         orvik_font_lvgl_entry(driver, letter, &entry) != ORVIK_FONT_OK) ||
        entry.kind != ORVIK_FONT_KIND_GLYPH)
        return NULL;
    if (file->memory)
        return file->memory + entry.offset;
    if (orvik_font_read_glyph(file, &entry, driver->glyph, driver->glyph_size) != ORVIK_FONT_OK)
        return NULL;
    return driver->glyph;
}
#endif

orvik_font_status orvik_font_lvgl_init(orvik_font_lvgl *driver, const orvik_font *file,
                                       const orvik_font_map *map, unsigned baseline,
                                       void *glyph_buffer, size_t glyph_size) {
    lv_font_t *font;
    if (!driver || !file || file->entry_count == 0 || baseline > file->height)
        return ORVIK_FONT_ERROR_ARGUMENT;
    memset(driver, 0, sizeof *driver);
    driver->file = *file;
    if (file->code_class == ORVIK_FONT_CLASS_DOUBLE_BYTE) {
        const orvik_font_status fits =
            map ? orvik_font_map_fits(map, file) : ORVIK_FONT_ERROR_ARGUMENT;
        if (fits != ORVIK_FONT_OK)
            return fits;
        driver->map = *map;
        driver->has_map = 1;
    }
#if !ORVIK_FONT_LVGL_9
    if (!file->memory && (!glyph_buffer || glyph_size < bitmap_bytes(file)))
        return ORVIK_FONT_ERROR_ARGUMENT;
#endif
    driver->glyph = (unsigned char *)glyph_buffer;
    driver->glyph_size = glyph_size;
    driver->described = ORVIK_FONT_NO_CODE;

    font = &driver->lv_font;
    font->get_glyph_dsc = describe;
    font->get_glyph_bitmap = bitmap_of;
    font->line_height = file->height;
    font->base_line = (lv_font_coord)(file->height - baseline);
    font->subpx = LV_FONT_SUBPX_NONE;
    font->underline_position = -1;
    font->underline_thickness = 1;
    font->dsc = driver;
    font->fallback = NULL;
#if ORVIK_FONT_LVGL_9
    font->release_glyph = NULL;
    font->kerning = LV_FONT_KERNING_NONE;
    font->static_bitmap = 0; /* LVGL 9's software renderer takes in place only 8-bit alpha */
#endif
    return ORVIK_FONT_OK;
}
