/*
 * SPDX-License-Identifier: MIT
 * Copyright (c) 2026 Orvik Font developers
 *
 * Draws a UTF-8 text with an LVGL label in an Orvik Font file's font, on a headless display
 * as large as the tool's "render" makes its picture of the text, and writes the frame as an
 * 8-bit PGM: black, and white ink at gray = level x 17, as render's PNG at scale 1. LVGL's
 * blending leaves a grey up to 1 below level x 17: it is taken to that level. Where the ink
 * of two glyphs overlaps (a glyph inked past its advance) LVGL composites the two, where
 * render keeps the higher level: that grey is written as LVGL drew it, and counted.
 *
 *   orvik-font-lvgl2pgm FONT.bin TEXT.utf8 OUT.pgm [--map MAP] [--baseline N] [--memory]
 *                       [--fallback] [--reads]
 *
 * The font (and map) are read through the reader's callback, or with --memory from memory;
 * --fallback gives the font LVGL's built-in Montserrat 14 as its fallback; --reads prints
 * how the glyph data was read (reads of one whole bitmap, other reads) to standard error. Exit
 * status 0, 1 when a file cannot be read or is no valid font or map, 2 for bad arguments.
 */
#include "orvik_font_lvgl.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static const char *const program = "orvik-font-lvgl2pgm";

/* The largest picture drawn, in pixels each way. */
#define LARGEST_SIDE 8192u

static int fail(const char *reason, const char *name) {
    fprintf(stderr, "%s: %s%s%s\n", program, name ? name : "", name ? ": " : "", reason);
    return 1;
}

/* A whole file in memory; null when it cannot be read. */
static unsigned char *read_all(const char *name, long *size) {
    FILE *file = fopen(name, "rb");
    unsigned char *bytes = NULL;
    if (file && fseek(file, 0, SEEK_END) == 0 && (*size = ftell(file)) >= 0 &&
        fseek(file, 0, SEEK_SET) == 0 && (bytes = malloc((size_t)*size + 1)) != NULL &&
        fread(bytes, 1, (size_t)*size, file) != (size_t)*size) {
        free(bytes);
        bytes = NULL;
    }
    if (file)
        fclose(file);
    return bytes;
}

/* A file read through the callback (FILE stays open) or whole into memory. Reads of a font's
 * glyph data are counted: those of one whole bitmap, and the others. */
typedef struct source {
    FILE *file;
    unsigned char *bytes;
    uint32_t size;
    uint32_t data_start;
    size_t bitmap_bytes;
    unsigned long whole_reads, other_reads;
} source;

static int file_read(void *context, uint32_t offset, void *buffer, size_t length) {
    source *from = (source *)context;
    if (from->data_start > 0 && offset >= from->data_start) {
        from->whole_reads += length == from->bitmap_bytes ? 1u : 0u;
        from->other_reads += length == from->bitmap_bytes ? 0u : 1u;
    }
    if (fseek(from->file, (long)offset, SEEK_SET) != 0 ||
        fread(buffer, 1, length, from->file) != length)
        return -1;
    return 0;
}

static int open_source(source *from, const char *name, int in_memory) {
    long size = -1;
    memset(from, 0, sizeof *from);
    if (in_memory) {
        from->bytes = read_all(name, &size);
        if (!from->bytes)
            return -1;
    } else {
        from->file = fopen(name, "rb");
        if (!from->file || fseek(from->file, 0, SEEK_END) != 0 || (size = ftell(from->file)) < 0)
            return -1;
    }
    if ((long)(uint32_t)size != size)
        return -1;
    from->size = (uint32_t)size;
    return 0;
}

/* ---- The picture's size, by render's rules ------------------------------------------- */

/* One UTF-8 character at *text, moving past it; 0xFFFFFFFF for a bad sequence (one byte). */
static uint32_t next_utf8(const unsigned char **text, const unsigned char *end) {
    const unsigned char *at = *text;
    uint32_t value;
    unsigned need, i;
    *text = at + 1;
    if (at[0] < 0x80u)
        return at[0];
    if (at[0] >= 0xC2u && at[0] <= 0xDFu)
        need = 1, value = at[0] & 0x1Fu;
    else if (at[0] >= 0xE0u && at[0] <= 0xEFu)
        need = 2, value = at[0] & 0x0Fu;
    else if (at[0] >= 0xF0u && at[0] <= 0xF4u)
        need = 3, value = at[0] & 0x07u;
    else
        return 0xFFFFFFFFu;
    if (end - at <= (long)need)
        return 0xFFFFFFFFu;
    for (i = 1; i <= need; ++i) {
        if ((at[i] & 0xC0u) != 0x80u)
            return 0xFFFFFFFFu;
        value = value << 6 | (at[i] & 0x3Fu);
    }
    *text = at + 1 + need;
    return value;
}

/* render's picture: the widest line (at least 1), and lines x the cell's height. A character
 * the file does not draw is half a cell. */
static void render_size(const orvik_font_lvgl *driver, const unsigned char *text, size_t length,
                        unsigned long *width, unsigned long *height, unsigned long *missing) {
    const unsigned char *at = text, *end = text + length;
    unsigned long pen = 0, lines = 1;
    *width = 1;
    *missing = 0;
    while (at < end) {
        const uint32_t character = next_utf8(&at, end);
        orvik_font_entry entry;
        if (character == '\n') {
            pen = 0;
            lines += 1;
            continue;
        }
        if (character == '\r')
            continue;
        if (orvik_font_lvgl_entry(driver, character, &entry) == ORVIK_FONT_OK) {
            pen += entry.advance;
        } else {
            pen += driver->file.width / 2u;
            *missing += 1;
        }
        if (pen > *width)
            *width = pen;
    }
    *height = lines * driver->file.height;
}

/* ---- The display ----------------------------------------------------------------------- */

typedef struct frame {
    unsigned long width, height;
    unsigned char *gray;
} frame;

static frame picture;

/* Pixels whose grey lies more than 1 away from a level's. */
static unsigned long between_levels;

/* 32-bit pixels, blue, green, red, alpha: white on black is grey in each; green is kept.
 * LVGL blends ink of opacity a = level x 17 over black as (255 a) >> 8, one below level x 17
 * for the levels 1 to 14: such a grey is taken to its level. Where the ink of two glyphs
 * overlaps LVGL composites the two (render keeps the higher level): that grey is kept as it
 * is, and counted. */
static void keep_frame(const unsigned char *pixels) {
    unsigned long i;
    for (i = 0; i < picture.width * picture.height; ++i) {
        const unsigned grey = pixels[4 * i + 1], level = (grey + 8u) / 17u;
        const int off = grey + 1u < level * 17u || grey > level * 17u + 1u;
        between_levels += off ? 1u : 0u;
        picture.gray[i] = (unsigned char)(off ? grey : level * 17u);
    }
}

#if LVGL_VERSION_MAJOR >= 9
static void flush(lv_display_t *display, const lv_area_t *area, uint8_t *pixels) {
    (void)area;
    if (lv_display_flush_is_last(display))
        keep_frame(pixels);
    lv_display_flush_ready(display);
}

static void make_display(void *buffer, size_t size) {
    lv_display_t *display = lv_display_create((int32_t)picture.width, (int32_t)picture.height);
    lv_display_set_color_format(display, LV_COLOR_FORMAT_XRGB8888);
    lv_display_set_buffers(display, buffer, NULL, (uint32_t)size, LV_DISPLAY_RENDER_MODE_FULL);
    lv_display_set_flush_cb(display, flush);
}
#define screen_now lv_screen_active
#define no_scrolling(object) lv_obj_remove_flag(object, LV_OBJ_FLAG_SCROLLABLE)
#else
static void flush(lv_disp_drv_t *driver, const lv_area_t *area, lv_color_t *pixels) {
    (void)area;
    if (lv_disp_flush_is_last(driver))
        keep_frame((const unsigned char *)pixels);
    lv_disp_flush_ready(driver);
}

static void make_display(void *buffer, size_t size) {
    static lv_disp_draw_buf_t buffers;
    static lv_disp_drv_t driver;
    lv_disp_draw_buf_init(&buffers, buffer, NULL, (uint32_t)(size / sizeof(lv_color_t)));
    lv_disp_drv_init(&driver);
    driver.hor_res = (lv_coord_t)picture.width;
    driver.ver_res = (lv_coord_t)picture.height;
    driver.flush_cb = flush;
    driver.draw_buf = &buffers;
    driver.full_refresh = 1;
    lv_disp_drv_register(&driver);
}
#define screen_now lv_scr_act
#define no_scrolling(object) lv_obj_clear_flag(object, LV_OBJ_FLAG_SCROLLABLE)
#endif

static int write_pgm(const char *name) {
    FILE *out = fopen(name, "wb");
    if (!out)
        return -1;
    fprintf(out, "P5\n%lu %lu\n255\n", picture.width, picture.height);
    fwrite(picture.gray, 1, picture.width * picture.height, out);
    return fclose(out);
}

/* The label, in the font, white on black, with nothing between glyphs and lines. */
static void draw(const lv_font_t *font, const char *text) {
    lv_obj_t *screen = screen_now(), *label;
    lv_obj_set_style_bg_color(screen, lv_color_black(), 0);
    lv_obj_set_style_bg_opa(screen, LV_OPA_COVER, 0);
    no_scrolling(screen);
    label = lv_label_create(screen);
    lv_obj_set_style_text_font(label, font, 0);
    lv_obj_set_style_text_color(label, lv_color_white(), 0);
    lv_obj_set_style_text_letter_space(label, 0, 0);
    lv_obj_set_style_text_line_space(label, 0, 0);
    lv_obj_set_pos(label, 0, 0);
    lv_label_set_text(label, text);
    lv_refr_now(NULL);
}

/* ---- The program ------------------------------------------------------------------------ */

typedef struct arguments {
    const char *font, *text, *out, *map;
    unsigned baseline;
    int baseline_given, in_memory, fallback, reads;
} arguments;

static int read_arguments(int argc, char **argv, arguments *args) {
    int i, positional = 0;
    memset(args, 0, sizeof *args);
    for (i = 1; i < argc; ++i) {
        if (strcmp(argv[i], "--map") == 0 && i + 1 < argc) {
            args->map = argv[++i];
        } else if (strcmp(argv[i], "--baseline") == 0 && i + 1 < argc) {
            char *end;
            const unsigned long value = strtoul(argv[++i], &end, 10);
            if (*argv[i] == '\0' || *end != '\0' || value > 255)
                return -1;
            args->baseline = (unsigned)value;
            args->baseline_given = 1;
        } else if (strcmp(argv[i], "--memory") == 0) {
            args->in_memory = 1;
        } else if (strcmp(argv[i], "--fallback") == 0) {
            args->fallback = 1;
        } else if (strcmp(argv[i], "--reads") == 0) {
            args->reads = 1;
        } else if (argv[i][0] == '-' && argv[i][1] == '-') {
            return -1;
        } else if (positional == 0) {
            args->font = argv[i], positional++;
        } else if (positional == 1) {
            args->text = argv[i], positional++;
        } else if (positional == 2) {
            args->out = argv[i], positional++;
        } else {
            return -1;
        }
    }
    return positional == 3 ? 0 : -1;
}

static orvik_font_status open_font(orvik_font *font, source *from) {
    orvik_font_status status = from->bytes ? orvik_font_open_memory(font, from->bytes, from->size)
                                           : orvik_font_open(font, file_read, from, from->size);
    if (status == ORVIK_FONT_OK)
        status = orvik_font_verify(font);
    from->data_start = font->data_start;
    from->bitmap_bytes =
        ORVIK_FONT_DEPTH_BITMAP_BYTES(font->width, font->height, font->bits_per_pixel);
    from->whole_reads = from->other_reads = 0;
    return status;
}

static orvik_font_status open_map(orvik_font_map *map, source *from) {
    return from->bytes ? orvik_font_map_open_memory(map, from->bytes, from->size)
                       : orvik_font_map_open(map, file_read, from, from->size);
}

int main(int argc, char **argv) {
    static orvik_font_lvgl driver;
    arguments args;
    source font_source, map_source;
    orvik_font font;
    orvik_font_map map;
    unsigned char *text, *glyph = NULL;
    long text_size;
    unsigned long missing;
    size_t glyph_size = 0;
    void *buffer;

    if (read_arguments(argc, argv, &args) != 0) {
        fprintf(stderr,
                "usage: %s FONT.bin TEXT.utf8 OUT.pgm [--map MAP] [--baseline N] [--memory] "
                "[--fallback] [--reads]\n",
                program);
        return 2;
    }
    if (open_source(&font_source, args.font, args.in_memory) != 0)
        return fail("cannot read the file", args.font);
    if (open_font(&font, &font_source) != ORVIK_FONT_OK)
        return fail("not a valid font file", args.font);
    if (args.map && (open_source(&map_source, args.map, args.in_memory) != 0 ||
                     open_map(&map, &map_source) != ORVIK_FONT_OK))
        return fail("not a valid Unicode map", args.map);
    text = read_all(args.text, &text_size);
    if (!text)
        return fail("cannot read the file", args.text);
    text[text_size] = '\0';
    if (!font.memory) {
        glyph_size = ORVIK_FONT_LVGL_GLYPH_BYTES(font.width, font.height);
        glyph = malloc(glyph_size);
    }
    if (orvik_font_lvgl_init(&driver, &font, args.map ? &map : NULL,
                             args.baseline_given ? args.baseline : font.height, glyph,
                             glyph_size) != ORVIK_FONT_OK)
        return fail(args.map || font.code_class != ORVIK_FONT_CLASS_DOUBLE_BYTE
                        ? "the map is not this font's, or the baseline is outside the cell"
                        : "a GB2312, GBK or SJIS file needs its Unicode map (--map)",
                    args.font);

    render_size(&driver, text, (size_t)text_size, &picture.width, &picture.height, &missing);
    if (picture.width > LARGEST_SIDE || picture.height > LARGEST_SIDE)
        return fail("the picture would be too large", NULL);
    picture.gray = calloc(picture.width * picture.height, 1);
    buffer = malloc(picture.width * picture.height * 4);
    if (!picture.gray || !buffer)
        return fail("out of memory", NULL);

    lv_init();
    if (args.fallback)
        driver.lv_font.fallback = &lv_font_montserrat_14;
    make_display(buffer, picture.width * picture.height * 4);
    draw(&driver.lv_font, (const char *)text);
    if (write_pgm(args.out) != 0)
        return fail("cannot write the image", args.out);
    if (missing > 0)
        fprintf(stderr, "%s: characters not in the font: %lu\n", program, missing);
    if (args.reads)
        fprintf(stderr, "%s: glyph data reads: %lu of a whole bitmap, %lu others\n", program,
                font_source.whole_reads, font_source.other_reads);
    if (between_levels > 0)
        fprintf(stderr, "%s: pixels between levels (glyphs overlapping): %lu\n", program,
                between_levels);
    return 0;
}
