/*
 * orvik-font-text2pgm FILE TEXT OUT.pgm
 *
 * Draws TEXT with the font in FILE as a display would, and writes the picture as a binary
 * PGM (white ink on black). TEXT is taken as the bytes a device would hold: UTF-8 for a
 * UNICODE file, the file's own encoding (GB2312, GBK, Shift-JIS, ASCII) otherwise.
 *
 * The font is read through a read callback, as from external flash or an SD card; here the
 * "flash" is a stdio file. Replace file_read with your driver's read and keep the rest.
 */
#include "orvik_font.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static const char *program = "orvik-font-text2pgm";

/* The read callback: length bytes at offset of the open FILE. */
static int file_read(void *context, uint32_t offset, void *buffer, size_t length) {
    FILE *file = (FILE *)context;
    if (fseek(file, (long)offset, SEEK_SET) != 0)
        return -1;
    return fread(buffer, 1, length, file) == length ? 0 : -1;
}

/* A grey image of levels 0-15, one byte a pixel. */
typedef struct image {
    unsigned char *levels;
    unsigned long width, height;
} image;

/* Where the glyph being drawn goes: its cell's top-left corner in the image. */
typedef struct pen {
    image *target;
    unsigned long x, y;
} pen;

/* A glyph pixel lands on what is already drawn: the higher level wins. Pixels beyond the
 * image's right edge are clipped, as a screen clips them. */
static void put_pixel(void *context, unsigned x, unsigned y, unsigned level) {
    const pen *at = (const pen *)context;
    const unsigned long px = at->x + x, py = at->y + y;
    unsigned char *pixel;
    if (px >= at->target->width || py >= at->target->height)
        return;
    pixel = &at->target->levels[py * at->target->width + px];
    if (level > *pixel)
        *pixel = (unsigned char)level;
}

/* Composes text: a line feed starts a new line one cell lower, a carriage return is
 * skipped, a glyph is drawn at the pen and moves it by its advance, a space moves it by
 * its advance, anything else moves it by half a cell and counts as missing. With a null
 * target only the lines are measured. Returns the number of missing characters. */
static unsigned long compose(const orvik_font *font, const unsigned char *text, size_t length,
                             image *target, unsigned long *widest, unsigned long *lines) {
    size_t position = 0;
    unsigned long missing = 0, x = 0;
    pen at;
    at.target = target;
    *widest = 0;
    *lines = 1;
    while (position < length) {
        uint32_t character;
        const uint32_t code = orvik_font_next_code(font, text, length, &position, &character);
        orvik_font_entry entry;
        if (character == '\n') {
            *lines += 1;
            x = 0;
            continue;
        }
        if (character == '\r')
            continue;
        if (code != ORVIK_FONT_NO_CODE &&
            orvik_font_entry_of(font, code, &entry) == ORVIK_FONT_OK &&
            (entry.kind == ORVIK_FONT_KIND_GLYPH || entry.kind == ORVIK_FONT_KIND_SPACE)) {
            if (target && entry.kind == ORVIK_FONT_KIND_GLYPH) {
                at.x = x;
                at.y = (*lines - 1) * font->height;
                orvik_font_draw_glyph(font, &entry, put_pixel, &at);
            }
            x += entry.advance;
        } else {
            x += font->width / 2u;
            missing += 1;
        }
        if (x > *widest)
            *widest = x;
    }
    return missing;
}

static int write_pgm(const char *name, const image *picture) {
    unsigned long i, count = picture->width * picture->height;
    FILE *out = fopen(name, "wb");
    if (!out)
        return -1;
    fprintf(out, "P5\n%lu %lu\n255\n", picture->width, picture->height);
    for (i = 0; i < count; ++i)
        fputc(picture->levels[i] * 17, out); /* level 15 is white */
    return fclose(out);
}

static int fail(const char *reason, const char *name) {
    fprintf(stderr, "%s: %s%s%s\n", program, name ? name : "", name ? ": " : "", reason);
    return 1;
}

int main(int argc, char **argv) {
    FILE *file;
    long size;
    orvik_font font;
    orvik_font_status status;
    image picture;
    unsigned long widest, lines, missing;
    const unsigned char *text;
    size_t length;
    int result;

    if (argc != 4) {
        fprintf(stderr, "usage: %s FILE TEXT OUT.pgm\n", program);
        return 2;
    }
    file = fopen(argv[1], "rb");
    if (!file || fseek(file, 0, SEEK_END) != 0 || (size = ftell(file)) < 0)
        return fail("cannot read the file", argv[1]);
    if ((long)(uint32_t)size != size) /* beyond what a font file can be */
        return fail("not a valid font file", argv[1]);

    status = orvik_font_open(&font, file_read, file, (uint32_t)size);
    if (status == ORVIK_FONT_OK)
        status = orvik_font_verify(&font);
    if (status == ORVIK_FONT_ERROR_CHECKSUM)
        return fail("checksum does not match", argv[1]);
    if (status != ORVIK_FONT_OK)
        return fail("not a valid font file", argv[1]);

    /* Measure first, then draw into an image of exactly that size. */
    text = (const unsigned char *)argv[2];
    length = strlen(argv[2]);
    compose(&font, text, length, NULL, &widest, &lines);
    picture.width = widest > 0 ? widest : 1;
    picture.height = lines * font.height;
    picture.levels = calloc(picture.width * picture.height, 1);
    if (!picture.levels)
        return fail("out of memory", NULL);
    missing = compose(&font, text, length, &picture, &widest, &lines);
    fclose(file);

    result = write_pgm(argv[3], &picture);
    free(picture.levels);
    if (result != 0)
        return fail("cannot write the image", argv[3]);
    if (missing > 0)
        fprintf(stderr, "%s: characters not in the font: %lu\n", program, missing);
    return 0;
}
