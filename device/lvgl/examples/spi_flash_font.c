/* A CJK font and its Unicode map in SPI flash, drawn by LVGL (8.3 or 9.x) with no copy in RAM.
 * spi_flash_read(address, buffer, length) is the board's read (0 when every byte came). */
#include "orvik_font_lvgl.h"

int spi_flash_read(uint32_t address, void *buffer, size_t length);

static const uint32_t font_at = 0x000000, map_at = 0x180000; /* where they were flashed */
static orvik_font_lvgl cjk;
static unsigned char glyph[ORVIK_FONT_LVGL_GLYPH_BYTES(16, 16)]; /* LVGL 8 only */

static int read_at(void *base, uint32_t offset, void *buffer, size_t length) {
    return spi_flash_read(*(const uint32_t *)base + offset, buffer, length);
}

int ui_font_init(lv_obj_t *label, uint32_t font_size, uint32_t map_size) {
    orvik_font file;
    orvik_font_map map;
    if (orvik_font_open(&file, read_at, (void *)&font_at, font_size) != ORVIK_FONT_OK ||
        orvik_font_map_open(&map, read_at, (void *)&map_at, map_size) != ORVIK_FONT_OK ||
        orvik_font_lvgl_init(&cjk, &file, &map, 13, glyph, sizeof glyph) != ORVIK_FONT_OK)
        return -1; /* not what was flashed: keep LVGL's default font */
    cjk.lv_font.fallback = &lv_font_montserrat_14; /* LVGL's symbols, what the file lacks */
    lv_obj_set_style_text_font(label, &cjk.lv_font, 0);
    lv_label_set_text(label,
                      "\xE6\xB8\xA9\xE5\xBA\xA6 23\xE2\x84\x83 " LV_SYMBOL_OK); /* 温度 23℃ */
    return 0;
}
