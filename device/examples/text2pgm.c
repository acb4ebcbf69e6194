/*
 * SPDX-License-Identifier: MIT
 * Copyright (c) 2026 Orvik Font developers
 *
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

/* The largest picture drawn, in pixels, as the tool's render allows. */
#define LARGEST_PICTURE (1UL << 26)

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

/* A run of glyph levels lands on what is already drawn: the higher level wins. Pixels beyond
 * the image's right edge are clipped, as a screen clips them. */
static void put_row(void *context, unsigned x, unsigned y, const uint8_t *levels, unsigned count) {
    const image *target = (const image *)context;
    unsigned char *pixel;
    unsigned i;
    if (y >= target->height || x >= target->width)
        return;
    if (count > target->width - x)
        count = (unsigned)(target->width - x);
    pixel = &target->levels[y * target->width + x];
    for (i = 0; i < count; ++i)
        if (levels[i] > pixel[i])
            pixel[i] = levels[i];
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
    orvik_font_text_size extent;
    orvik_font_target target;
    image picture;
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

    /* Measure first, then draw into an image of exactly that size, one read per glyph. */
    text = (const unsigned char *)argv[2];
    length = strlen(argv[2]);
    if (orvik_font_text_width(&font, text, length, &extent) != ORVIK_FONT_OK)
        return fail("cannot read the file", argv[1]);
    picture.width = extent.width > 0 ? extent.width : 1;
    picture.height = (unsigned long)extent.lines * font.height;
    if (extent.lines > LARGEST_PICTURE || picture.width > LARGEST_PICTURE / picture.height)
        return fail("the picture would be too large", NULL);
    picture.levels = calloc(picture.width * picture.height, 1);
    memset(&target, 0, sizeof target);
    target.row = put_row;
    target.context = &picture;
    target.glyph_size = ORVIK_FONT_BITMAP_BYTES(font.width, font.height);
    target.glyph = malloc(target.glyph_size);
    if (!picture.levels || !target.glyph)
        return fail("out of memory", NULL);
    status = orvik_font_draw_text(&font, text, length, 0, 0, &target);
    fclose(file);
    free(target.glyph);
    if (status != ORVIK_FONT_OK)
        return fail("cannot read the file", argv[1]);

    result = write_pgm(argv[3], &picture);
    free(picture.levels);
    if (result != 0)
        return fail("cannot write the image", argv[3]);
    if (extent.missing > 0)
        fprintf(stderr, "%s: characters not in the font: %lu\n", program,
                (unsigned long)extent.missing);
    return 0;
}
