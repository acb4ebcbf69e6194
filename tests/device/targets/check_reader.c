/*
 * The reader run over a whole font file on a target; see check_reader.h. Strict C99 with no
 * library but the reader's own headers, so that it builds for a microcontroller.
 */
#include "check_reader.h"

#include <limits.h>
#include <string.h>

/* ---- Printing ------------------------------------------------------------------------ */

static const check_board *board;
/* What went wrong, counted as it is found; the last line says it. */
static uint32_t faults;

static void print_number(uint32_t value, unsigned base) {
    char digits[11];
    unsigned at = sizeof digits - 1;
    digits[at] = '\0';
    do {
        digits[--at] = "0123456789abcdef"[value % base];
        value /= base;
    } while (value > 0);
    board->print(digits + at);
}

/* Prints "name value" with value in decimal, or in hex when hex is set. */
static void say(const char *name, uint32_t value, int hex) {
    board->print(" ");
    board->print(name);
    board->print(hex ? " 0x" : " ");
    print_number(value, hex ? 16u : 10u);
}

static void line(const char *topic) {
    board->print(topic);
}

static void end_line(void) {
    board->print("\n");
}

/* Counts a fault unless the condition holds. */
static void expect(int condition) {
    faults += condition ? 0u : 1u;
}

/* ---- Digests ------------------------------------------------------------------------- */

/* CRC-16/MODBUS, written apart from the reader's so that it checks its bytes. */
static uint16_t digest(uint16_t crc, const unsigned char *bytes, size_t length) {
    size_t i;
    unsigned bit;
    for (i = 0; i < length; ++i) {
        crc = (uint16_t)(crc ^ bytes[i]);
        for (bit = 0; bit < 8; ++bit)
            crc = (uint16_t)((crc & 1u) ? (crc >> 1) ^ 0xA001u : crc >> 1);
    }
    return crc;
}

static uint16_t digest_number(uint16_t crc, uint32_t value) {
    unsigned char bytes[4];
    bytes[0] = (unsigned char)(value >> 24);
    bytes[1] = (unsigned char)(value >> 16);
    bytes[2] = (unsigned char)(value >> 8);
    bytes[3] = (unsigned char)value;
    return digest(crc, bytes, sizeof bytes);
}

/* ---- Entries and glyphs -------------------------------------------------------------- */

/* The largest cell whose glyphs are read whole here: 32 x 32. */
static unsigned char glyph[512];

static void check_entries(const orvik_font *font) {
    uint32_t kinds[16], code, refused = 0, first_refused = 0;
    uint16_t crc = 0xFFFFu;
    memset(kinds, 0, sizeof kinds);
    for (code = 0; code < font->entry_count; ++code) {
        orvik_font_entry entry;
        if (orvik_font_entry_of(font, code, &entry) != ORVIK_FONT_OK) {
            if (refused++ == 0)
                first_refused = code;
            continue;
        }
        kinds[entry.kind & 0x0Fu] += 1;
        crc = digest_number(crc, (uint32_t)entry.advance << 8 | entry.kind);
        crc = digest_number(crc, entry.offset);
    }
    line("entries");
    say("none", kinds[ORVIK_FONT_KIND_NONE], 0);
    say("cr", kinds[ORVIK_FONT_KIND_CARRIAGE_RETURN], 0);
    say("lf", kinds[ORVIK_FONT_KIND_LINE_FEED], 0);
    say("space", kinds[ORVIK_FONT_KIND_SPACE], 0);
    say("glyph", kinds[ORVIK_FONT_KIND_GLYPH], 0);
    say("refused", refused, 0);
    if (refused > 0)
        say("first", first_refused, 1);
    say("digest", crc, 1);
    end_line();
    expect(refused == 0 && kinds[ORVIK_FONT_KIND_GLYPH] == font->glyph_count);
}

/* Whether orvik_font_glyph_row gives the levels of the bitmap read whole. */
static int rows_agree(const orvik_font *font, const orvik_font_entry *entry) {
    uint8_t levels[256];
    unsigned x, y;
    for (y = 0; y < font->height; ++y) {
        if (orvik_font_glyph_row(font, entry, y, levels) != ORVIK_FONT_OK)
            return 0;
        for (x = 0; x < font->width; ++x)
            if (levels[x] != orvik_font_depth_level(glyph, font->width, font->bits_per_pixel, x, y))
                return 0;
    }
    return 1;
}

static void check_glyphs(const orvik_font *font) {
    uint32_t code, read = 0, failed = 0, rows_checked = 0, rows_differ = 0;
    uint16_t crc = 0xFFFFu;
    const size_t bytes =
        (size_t)ORVIK_FONT_DEPTH_BITMAP_BYTES(font->width, font->height, font->bits_per_pixel);
    line("glyphs");
    if (bytes > sizeof glyph) {
        board->print(" cell too large\n");
        return;
    }
    for (code = 0; code < font->entry_count; ++code) {
        orvik_font_entry entry;
        if (orvik_font_entry_of(font, code, &entry) != ORVIK_FONT_OK ||
            entry.kind != ORVIK_FONT_KIND_GLYPH)
            continue;
        if (orvik_font_read_glyph(font, &entry, glyph, sizeof glyph) != ORVIK_FONT_OK) {
            failed += 1;
            continue;
        }
        crc = digest(crc, glyph, bytes);
        if (read++ % 64u == 0) {
            rows_checked += 1;
            rows_differ += rows_agree(font, &entry) ? 0u : 1u;
        }
    }
    say("read", read, 0);
    say("failed", failed, 0);
    say("digest", crc, 1);
    say("rows-checked", rows_checked, 0);
    say("rows-differ", rows_differ, 0);
    end_line();
    expect(failed == 0 && rows_differ == 0 && read == font->glyph_count);
}

/* ---- Text ---------------------------------------------------------------------------- */

/* GB2312 bytes with a cut character before a line feed, the euro sign and a lead byte
 * before a byte that is no trail. */
static const unsigned char text[] = "AB\xD6\xD0\xCE\xC4\r\n\xB0\xA1 x\xD6\nCD\x80\x81\x7F";
#define TEXT_LENGTH (sizeof text - 1)

static void check_decoding(const orvik_font *font) {
    size_t position = 0;
    uint32_t characters = 0;
    uint16_t crc = 0xFFFFu;
    orvik_font_status status = ORVIK_FONT_OK;
    while (position < TEXT_LENGTH && status == ORVIK_FONT_OK) {
        uint32_t code, character;
        status = orvik_font_next_code(font, text, TEXT_LENGTH, &position, &code, &character);
        crc = digest_number(crc, code);
        crc = digest_number(crc, character);
        crc = digest_number(crc, (uint32_t)position);
        characters += 1;
    }
    line("decode");
    say("status", (uint32_t)status, 0);
    say("characters", characters, 0);
    say("digest", crc, 1);
    end_line();
    expect(status == ORVIK_FONT_OK);
}

/* A 4-bit frame buffer of 128 x 48 pixels that the text is drawn into. */
#define FRAME_WIDTH 128u
#define FRAME_HEIGHT 48u
static unsigned char frame[FRAME_WIDTH / 2u * FRAME_HEIGHT];
static uint32_t clipped;

static void blend(unsigned x, unsigned y, unsigned level) {
    unsigned char *byte;
    unsigned shift, old;
    if (x >= FRAME_WIDTH || y >= FRAME_HEIGHT) {
        clipped += level > 0 ? 1u : 0u;
        return;
    }
    byte = &frame[y * (FRAME_WIDTH / 2u) + x / 2u];
    shift = x % 2u == 0u ? 4u : 0u;
    old = (unsigned)(*byte >> shift) & 0x0Fu;
    if (level > old)
        *byte = (unsigned char)((*byte & ~(0x0Fu << shift)) | level << shift);
}

static void blend_pixel(void *context, unsigned x, unsigned y, unsigned level) {
    (void)context;
    blend(x, y, level);
}

static void blend_row(void *context, unsigned x, unsigned y, const uint8_t *levels,
                      unsigned count) {
    unsigned i;
    (void)context;
    for (i = 0; i < count; ++i)
        blend(x + i, y, levels[i]);
}

/* Draws the text into the frame and returns the frame's digest. */
static uint16_t draw(const orvik_font *font, const char *how, const orvik_font_target *target) {
    orvik_font_status status;
    uint16_t crc;
    memset(frame, 0, sizeof frame);
    clipped = 0;
    status = orvik_font_draw_text(font, text, TEXT_LENGTH, 2, 1, target);
    crc = digest(0xFFFFu, frame, sizeof frame);
    line("draw ");
    board->print(how);
    say("status", (uint32_t)status, 0);
    say("clipped", clipped, 0);
    say("frame", crc, 1);
    end_line();
    expect(status == ORVIK_FONT_OK && clipped == 0);
    return crc;
}

static void check_text(const orvik_font *font) {
    orvik_font_text_size size;
    orvik_font_target target;
    uint16_t by_pixel;
    const orvik_font_status status = orvik_font_text_width(font, text, TEXT_LENGTH, &size);
    line("text");
    say("status", (uint32_t)status, 0);
    say("width", size.width, 0);
    say("lines", size.lines, 0);
    say("missing", size.missing, 0);
    end_line();
    expect(status == ORVIK_FONT_OK);

    /* A pixel at a time, rows read in chunks; a row at a time, glyphs read whole. */
    memset(&target, 0, sizeof target);
    target.pixel = blend_pixel;
    by_pixel = draw(font, "pixels", &target);
    target.pixel = NULL;
    target.row = blend_row;
    target.glyph = glyph;
    target.glyph_size = sizeof glyph;
    expect(draw(font, "rows", &target) == by_pixel);
}

/* ---- Clipping ------------------------------------------------------------------------ */

/* A text drawn at an origin left of, above or near the end of the coordinates: each pixel
 * that arrives must be the frame's pixel (drawn at 0, 0) it stands for, and exactly those
 * whose coordinates lie from 0 to UINT_MAX arrive. */
typedef struct shifted {
    long x, y;
    uint32_t arrived, wrong;
} shifted;

/* Where a coordinate of the text drawn at origin was in the frame (modular arithmetic: the
 * difference is small either way). */
static unsigned long unshifted(unsigned value, long origin) {
    return (unsigned long)value - (unsigned long)origin;
}

static void check_shifted(shifted *at, unsigned x, unsigned y, unsigned level) {
    const unsigned long fx = unshifted(x, at->x), fy = unshifted(y, at->y);
    if (level == 0)
        return;
    at->arrived += 1;
    if (fx >= FRAME_WIDTH || fy >= FRAME_HEIGHT ||
        orvik_font_level(frame, FRAME_WIDTH, (unsigned)fx, (unsigned)fy) != level)
        at->wrong += 1;
}

static void shifted_pixel(void *context, unsigned x, unsigned y, unsigned level) {
    check_shifted((shifted *)context, x, y, level);
}

static void shifted_row(void *context, unsigned x, unsigned y, const uint8_t *levels,
                        unsigned count) {
    unsigned i;
    for (i = 0; i < count; ++i)
        check_shifted((shifted *)context, x + i, y, levels[i]);
}

/* Whether frame coordinate v, drawn at origin, lands at 0 to UINT_MAX. */
static int lands(long origin, unsigned v) {
    if (origin < 0)
        return (unsigned long)v >= (unsigned long)-(origin + 1) + 1u;
    return (unsigned long)origin <= (unsigned long)UINT_MAX - v;
}

static void check_clipping(const orvik_font *font) {
    /* Near the end: UINT_MAX - 20 where a long holds it, else as far as a long goes. */
    const long far = (unsigned long)LONG_MAX >= UINT_MAX ? (long)(UINT_MAX - 20u) : LONG_MAX - 20;
    const long origins[3][2] = {{-7, -5}, {-300, 3}, {far, far}};
    orvik_font_target target;
    unsigned i, x, y;
    uint32_t wrong = 0, sent_negative = 0;
    memset(frame, 0, sizeof frame);
    memset(&target, 0, sizeof target);
    target.pixel = blend_pixel;
    orvik_font_draw_text(font, text, TEXT_LENGTH, 0, 0, &target);
    for (i = 0; i < 6; ++i) {
        shifted at;
        uint32_t expected = 0;
        at.x = origins[i / 2u][0];
        at.y = origins[i / 2u][1];
        at.arrived = at.wrong = 0;
        memset(&target, 0, sizeof target);
        target.context = &at;
        if (i % 2u == 0u) {
            target.pixel = shifted_pixel;
        } else {
            target.row = shifted_row;
            target.glyph = glyph;
            target.glyph_size = sizeof glyph;
        }
        if (orvik_font_draw_text(font, text, TEXT_LENGTH, at.x, at.y, &target) != ORVIK_FONT_OK)
            at.wrong += 1;
        for (y = 0; y < FRAME_HEIGHT; ++y)
            for (x = 0; x < FRAME_WIDTH; ++x)
                if (orvik_font_level(frame, FRAME_WIDTH, x, y) != 0 && lands(at.x, x) &&
                    lands(at.y, y))
                    expected += 1;
        wrong += at.wrong + (at.arrived != expected ? 1u : 0u);
        if (i == 0)
            sent_negative = at.arrived;
    }
    /* A glyph buffer smaller than a bitmap is refused. */
    memset(&target, 0, sizeof target);
    target.pixel = blend_pixel;
    target.glyph = glyph;
    target.glyph_size =
        (size_t)ORVIK_FONT_DEPTH_BITMAP_BYTES(font->width, font->height, font->bits_per_pixel) - 1u;
    if (orvik_font_draw_text(font, text, TEXT_LENGTH, 0, 0, &target) != ORVIK_FONT_ERROR_ARGUMENT)
        wrong += 1;
    line("clip");
    say("negative-sent", sent_negative, 0);
    say("wrong", wrong, 0);
    end_line();
    expect(wrong == 0);
}

/* ---- The whole check ----------------------------------------------------------------- */

void check_reader(const check_board *target_board, const orvik_font *opened,
                  orvik_font_status status) {
    const orvik_font font = *opened;
    board = target_board;
    faults = 0;
    line("open");
    say("status", (uint32_t)status, 0);
    say("size", font.size, 0);
    say("glyphs", font.glyph_count, 0);
    say("cell", (uint32_t)font.width << 8 | font.height, 1);
    say("bits", font.bits_per_pixel, 0);
    say("sparse", font.sparse ? font.sparse_entries : 0u, 0);
    end_line();
    if (status != ORVIK_FONT_OK) {
        board->print("result: the file did not open\n");
        return;
    }
    if (board->mark)
        board->mark(1);
    status = orvik_font_verify(&font);
    if (board->mark)
        board->mark(0);
    line("verify");
    say("status", (uint32_t)status, 0);
    end_line();
    expect(status == ORVIK_FONT_OK);
    check_entries(&font);
    check_glyphs(&font);
    check_decoding(&font);
    check_text(&font);
    check_clipping(&font);
    line("result");
    say("faults", faults, 0);
    end_line();
}
