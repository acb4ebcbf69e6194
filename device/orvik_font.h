/*
 * SPDX-License-Identifier: MIT
 * Copyright (c) 2026 Orvik Font developers
 *
 * Reading an Orvik Font file on the display side: strict C99, no allocation, no stdio.
 *
 * Copy orvik_font.h and orvik_font.c into the firmware project. The file is read either
 * from memory (memory-mapped flash, or an array exported by the tool: a pointer and a size)
 * or through a read callback (external flash, an SD card). Every offset is checked against
 * the file's size before it is read, whatever the bytes hold. Nothing here assumes the width
 * of int or size_t or the byte order: the reader behaves the same on 8-, 16-, 32- and 64-bit
 * targets.
 *
 * The format constants below are the only definition of the layout; the desktop tool's
 * writer and reader take theirs from here too.
 */
#ifndef ORVIK_FONT_H
#define ORVIK_FONT_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* ---- The file format ---------------------------------------------------------------- */

/* Layout: a 256-byte header, an index table and the glyph bitmaps. Multi-byte fields are
 * big-endian, except the checksum, which is stored low byte first.
 * - A dense index (the default) has a 5-byte entry for every code of the code space: the entry
 *   of code c at ORVIK_FONT_INDEX_START + 5 * c.
 * - A sparse index has one 7-byte entry for each code whose 5-byte entry is not empty (kind 1-15),
 *   in ascending order of code: the code in 2 bytes, then its 5-byte entry. One zero byte
 *   follows a table of an odd count of entries, so that the glyph data start at an even
 *   offset. Its header adds ORVIK_FONT_CLASS_SPARSE to the code class (byte 15), a value no
 *   reader of dense files accepts, and holds the count of entries in bytes 23-26. A code it
 *   leaves out reads as the empty entry a dense index holds there. */
#define ORVIK_FONT_HEADER_SIZE 256
#define ORVIK_FONT_INDEX_START ORVIK_FONT_HEADER_SIZE
#define ORVIK_FONT_ENTRY_SIZE 5
#define ORVIK_FONT_SPARSE_CODE_SIZE 2
#define ORVIK_FONT_SPARSE_ENTRY_SIZE (ORVIK_FONT_SPARSE_CODE_SIZE + ORVIK_FONT_ENTRY_SIZE)
#define ORVIK_FONT_SINGLE_BYTE_CODES 256
#define ORVIK_FONT_DOUBLE_BYTE_CODES 65536UL
/* Where the glyph data starts behind a 256-entry and a 65,536-entry table. */
#define ORVIK_FONT_SINGLE_BYTE_DATA_START 1536UL
#define ORVIK_FONT_DOUBLE_BYTE_DATA_START 0x50100UL
/* Where the glyph data starts behind a sparse table of count entries. */
#define ORVIK_FONT_SPARSE_DATA_START(count)                                                        \
    (ORVIK_FONT_INDEX_START + ORVIK_FONT_SPARSE_ENTRY_SIZE * (uint32_t)(count) +                   \
     ((uint32_t)(count)&1u))
/* Glyph offsets have 28 bits: every offset stays below this. */
#define ORVIK_FONT_OFFSET_LIMIT 0x10000000UL
/* Bits per pixel (header byte 19): 4 (16 levels, the default), 2 or 1. A row holds
 * ceil(width * bits / 8) bytes, the leftmost pixel in the highest bits of its byte; the bits
 * behind the last pixel of a row are 0. Bytes of one row, of one bitmap, and of one bitmap as
 * stored (an odd length is followed by one zero byte, so every bitmap starts at an even
 * offset). */
#define ORVIK_FONT_DEPTH_ROW_BYTES(width, bits) (((uint32_t)(width) * (uint32_t)(bits) + 7u) / 8u)
#define ORVIK_FONT_DEPTH_BITMAP_BYTES(width, height, bits)                                         \
    (ORVIK_FONT_DEPTH_ROW_BYTES(width, bits) * (uint32_t)(height))
#define ORVIK_FONT_DEPTH_STORED_BITMAP_BYTES(width, height, bits)                                  \
    ((ORVIK_FONT_DEPTH_BITMAP_BYTES(width, height, bits) + 1u) & ~(uint32_t)1u)
/* The same at 4 bits per pixel. */
#define ORVIK_FONT_ROW_BYTES(width) (((uint32_t)(width) + 1u) / 2u)
#define ORVIK_FONT_BITMAP_BYTES(width, height) (ORVIK_FONT_ROW_BYTES(width) * (uint32_t)(height))
#define ORVIK_FONT_STORED_BITMAP_BYTES(width, height)                                              \
    ((ORVIK_FONT_BITMAP_BYTES(width, height) + 1u) & ~(uint32_t)1u)

/* Header fields, by byte offset. */
#define ORVIK_FONT_MAGIC "KVRN_2" /* six bytes in the file, no terminator */
#define ORVIK_FONT_MAGIC_OFFSET 0
#define ORVIK_FONT_MAGIC_SIZE 6
#define ORVIK_FONT_CHECKSUM_LOW_OFFSET 6
#define ORVIK_FONT_CHECKSUM_HIGH_OFFSET 7
#define ORVIK_FONT_CHECKSUM_START 8     /* the checksum covers the file from here to its end */
#define ORVIK_FONT_DATA_LENGTH_OFFSET 8 /* 4 bytes: the file's length minus 8 */
#define ORVIK_FONT_CONSTANT_12_OFFSET 12
#define ORVIK_FONT_GLYPH_COUNT_OFFSET 13 /* 2 bytes */
#define ORVIK_FONT_CODE_CLASS_OFFSET 15
#define ORVIK_FONT_ENCODING_OFFSET 16
#define ORVIK_FONT_CONSTANT_17_OFFSET 17
#define ORVIK_FONT_CONSTANT_18_OFFSET 18
#define ORVIK_FONT_BITS_PER_PIXEL_OFFSET 19
#define ORVIK_FONT_WIDTH_OFFSET 20
#define ORVIK_FONT_HEIGHT_OFFSET 21
#define ORVIK_FONT_CONSTANT_22_OFFSET 22
#define ORVIK_FONT_SPARSE_COUNT_OFFSET 23 /* 4 bytes, a sparse index only (else 0) */

/* The fixed values of the header. */
#define ORVIK_FONT_CONSTANT_12 1
#define ORVIK_FONT_CONSTANT_17 128
#define ORVIK_FONT_CONSTANT_18 0
#define ORVIK_FONT_CONSTANT_22 1
#define ORVIK_FONT_BITS_PER_PIXEL 4 /* the default depth */
#define ORVIK_FONT_LEVELS 16        /* a pixel is a level from 0 (background) to 15 (full ink) */

/* Whether a count of bits per pixel is one the format has. */
#define ORVIK_FONT_DEPTH_IS_KNOWN(bits) ((bits) == 1 || (bits) == 2 || (bits) == 4)

/* A stored pixel value as a level 0-15: 1 bit stores 0 or 15 (drawn without antialiasing),
 * 2 bits store 0, 5, 10 or 15 (the writer stores a 4-bit level L as ceil(L / 5), so that
 * every pixel with ink keeps some), 4 bits the level itself. */
#define ORVIK_FONT_LEVEL_OF(value, bits) ((unsigned)(value)*15u / ((1u << (bits)) - 1u))

/* Code classes (header byte 15). */
#define ORVIK_FONT_CLASS_SINGLE_BYTE 0
#define ORVIK_FONT_CLASS_UNICODE 1
#define ORVIK_FONT_CLASS_DOUBLE_BYTE 2
/* Added to the code class of a file with a sparse index. */
#define ORVIK_FONT_CLASS_SPARSE 0x80

/* Encodings (header byte 16). */
#define ORVIK_FONT_ENCODING_ASCII 0
#define ORVIK_FONT_ENCODING_GB2312 1
#define ORVIK_FONT_ENCODING_GBK 2
#define ORVIK_FONT_ENCODING_SJIS 3
#define ORVIK_FONT_ENCODING_UNICODE 4

/* Whether a code class and an encoding form a pair the format has. */
static inline int orvik_font_encoding_fits_class(unsigned code_class, unsigned encoding) {
    switch (code_class) {
    case ORVIK_FONT_CLASS_SINGLE_BYTE:
        return encoding == ORVIK_FONT_ENCODING_ASCII;
    case ORVIK_FONT_CLASS_UNICODE:
        return encoding == ORVIK_FONT_ENCODING_UNICODE;
    case ORVIK_FONT_CLASS_DOUBLE_BYTE:
        return encoding == ORVIK_FONT_ENCODING_GB2312 || encoding == ORVIK_FONT_ENCODING_GBK ||
               encoding == ORVIK_FONT_ENCODING_SJIS;
    default:
        return 0;
    }
}

/* Entry kinds (high nibble of an entry's byte 1). */
#define ORVIK_FONT_KIND_NONE 0
#define ORVIK_FONT_KIND_CARRIAGE_RETURN 1
#define ORVIK_FONT_KIND_LINE_FEED 2
#define ORVIK_FONT_KIND_SPACE 3
#define ORVIK_FONT_KIND_GLYPH 15

/* ---- What the file holds, for a display ---------------------------------------------- */

/* Glyphs. A glyph is its cell: width x height pixels, row after row from the top, each pixel
 * a level from 0 (background) to 15 (full ink). The tool drew the character into the cell with
 * the host font at the chosen size, then moved the ink left so that it starts at column 0; up
 * and down it stays where the font's layout put it. The file holds no baseline and no bearing:
 * the top of the cell is the top of the line, and a glyph's advance is the width of its ink as
 * first drawn (a cell without ink advances width + 1; only the low 8 bits of an advance are
 * stored). Ink the cell cut off on the right before the move comes into it after, so a glyph
 * drawn wider than its cell has ink past its advance, under the next glyph's first columns. A
 * space entry has an advance and no bitmap.
 *
 * Codes. The index is a lookup by code (direct in a dense index, by halves in a sparse one): a byte
 * value in an ASCII file; lead * 256 + trail in a GB2312, GBK or SJIS file; the UTF-16 unit in a
 * UNICODE file. The fixed code spaces keep printable ASCII (33-126) at its own byte, line feed,
 * carriage return and space at 10, 13 and 32. A custom set (the distinct characters of a text)
 * keeps a character that the encoding writes with one byte b at b * 256, and every character of the
 * text, line feed and space included, as a glyph. orvik_font_next_code finds either.
 *
 * Character tables: the tool's codecs. GB2312 text is read as GBK, its superset: a GBK
 * character beyond GB2312 is one character, missing from a GB2312 file. GBK writes the euro
 * sign as the single byte 0x80. Shift-JIS is the table of the Windows code page: 0x8160 is
 * U+FF5E (fullwidth tilde, not U+301C), 0x815F U+FF3C, 0x8161 U+2225, 0x817C U+FF0D, 0x8191
 * and 0x8192 U+FFE0 and U+FFE1, 0x81CA U+FFE2; the NEC row 13 (0x8740-0x879C) and the IBM
 * extensions (0xFA40-0xFC4B, also read at 0xED40-0xEEFC) are included; 0x5C and 0x7E are
 * the backslash and the tilde.
 * The SJIS code-space file has no half-width katakana (0xA1-0xDF are empty entries): a custom
 * set holds them, at b * 256. Firmware strings are best written by the tool itself (the
 * command line's "encode"), so that they use the same tables. */

/* ---- The reader ---------------------------------------------------------------------- */

/* Bytes read at a time from a read callback, on the stack. */
#ifndef ORVIK_FONT_CHUNK_SIZE
#define ORVIK_FONT_CHUNK_SIZE 16
#endif

/* The checksum is computed bit by bit by default (no table). Define
 * ORVIK_FONT_CRC_NIBBLE_TABLE to 1 when compiling orvik_font.c for a 16-entry table instead:
 * 32 bytes more of constants (copied to RAM on AVR, as all constants are there) for a
 * checksum 1.5 times as fast on an ATmega2560 (75 cycles a byte against 116) and 1.7 times
 * on x86-64. */
#ifndef ORVIK_FONT_CRC_NIBBLE_TABLE
#define ORVIK_FONT_CRC_NIBBLE_TABLE 0
#endif

/* What the file has no code for (from orvik_font_next_code). */
#define ORVIK_FONT_NO_CODE 0xFFFFFFFFUL

typedef enum orvik_font_status {
    ORVIK_FONT_OK = 0,
    ORVIK_FONT_ERROR_ARGUMENT,    /* a null pointer, a row outside the cell, a small buffer */
    ORVIK_FONT_ERROR_READ,        /* the read callback failed */
    ORVIK_FONT_ERROR_TOO_SHORT,   /* fewer bytes than a header */
    ORVIK_FONT_ERROR_MAGIC,       /* not "KVRN_2" */
    ORVIK_FONT_ERROR_LENGTH,      /* the length field disagrees with the size */
    ORVIK_FONT_ERROR_ENCODING,    /* a code class or encoding the format does not have */
    ORVIK_FONT_ERROR_CELL,        /* an empty cell, or not 1, 2 or 4 bits per pixel */
    ORVIK_FONT_ERROR_INDEX,       /* the file ends inside the index table, or a sparse index
                                     has more entries than codes or codes out of order */
    ORVIK_FONT_ERROR_GLYPH_COUNT, /* the glyph count disagrees with the bitmaps held */
    ORVIK_FONT_ERROR_CHECKSUM,    /* the checksum does not match */
    ORVIK_FONT_ERROR_NO_CODE,     /* a code beyond the index table */
    ORVIK_FONT_ERROR_ENTRY_KIND,  /* an entry kind the format does not have */
    ORVIK_FONT_ERROR_GLYPH_OFFSET /* a bitmap outside the glyph data or off its grid */
} orvik_font_status;

/* The read callback: stores the length bytes of the file at offset into buffer and returns 0,
 * or returns anything else when it cannot.
 * - All or nothing: return 0 only when every byte was stored. A short read is a failure; the
 *   reader never uses part of a request and never retries (retry inside the callback when the
 *   medium can), and the call that made it returns ORVIK_FONT_ERROR_READ.
 * - Requests lie inside the file (offset + length <= the size given to orvik_font_open) and
 *   are never empty. The largest is 27 bytes (the header's fields) or ORVIK_FONT_CHUNK_SIZE,
 *   whichever is larger, or one glyph's bitmap, ORVIK_FONT_DEPTH_BITMAP_BYTES(width, height,
 *   bits_per_pixel) (at most 32,640 bytes), when a glyph buffer is given (orvik_font_read_glyph, a
 * target's glyph).
 * - The reader keeps no state between calls besides the orvik_font record, which it only reads
 *   after opening; the callback is called from the calling function only.
 * orvik_font_open checks the header, the sizes and the glyph count (a few reads), not every
 * byte: orvik_font_verify reads the whole file and checks its checksum. Call it after the font
 * was written to flash, or at start-up where that is quick enough (a GB2312 16 x 16 file is
 * 1.4 MB: 15 s on a 16 MHz AVR reading SPI flash). Without it a damaged file is still never
 * read outside its size, but may draw wrong pixels. */
typedef int (*orvik_font_read_fn)(void *context, uint32_t offset, void *buffer, size_t length);

/* Receives one pixel: x and y in pixels, level from 0 (background) to 15 (full ink). */
typedef void (*orvik_font_pixel_fn)(void *context, unsigned x, unsigned y, unsigned level);

/* Receives a run of count pixels of one row: the levels of (x, y) to (x + count - 1, y), one
 * byte each, 0 to 15. */
typedef void (*orvik_font_row_fn)(void *context, unsigned x, unsigned y, const uint8_t *levels,
                                  unsigned count);

/* An open file. The fields are filled by orvik_font_open*; read them, do not change them. */
typedef struct orvik_font {
    const unsigned char *memory; /* the file, or null when read through the callback */
    orvik_font_read_fn read;
    void *context;
    uint32_t size;           /* bytes in the file */
    uint32_t entry_count;    /* codes of the code space: 256 or 65,536 */
    uint32_t sparse_entries; /* entries a sparse index holds */
    uint32_t data_start;     /* offset of the first bitmap */
    uint32_t bitmap_size;    /* bytes of one stored bitmap, filler byte included */
    uint16_t glyph_count;
    uint16_t checksum;  /* as stored */
    uint8_t code_class; /* ORVIK_FONT_CLASS_SINGLE_BYTE, _UNICODE or _DOUBLE_BYTE */
    uint8_t encoding;
    uint8_t width; /* the cell, in pixels */
    uint8_t height;
    uint8_t bits_per_pixel; /* 1, 2 or 4 */
    uint8_t sparse;         /* 1: a sparse index (ORVIK_FONT_CLASS_SPARSE was set), 0: dense */
} orvik_font;

/* One index entry. */
typedef struct orvik_font_entry {
    uint32_t offset; /* file offset of the bitmap (kind 15) */
    uint8_t advance; /* pixels the pen moves */
    uint8_t kind;    /* ORVIK_FONT_KIND_* */
} orvik_font_entry;

/* Open a file and check its header: magic, length, code class and encoding, cell and bits
 * per pixel, that the index table fits and that the glyph count matches the bitmaps the file holds.
 * On AVR, a font in program memory is not at a data address: read it through the callback. */
orvik_font_status orvik_font_open_memory(orvik_font *font, const void *data, size_t size);
orvik_font_status orvik_font_open(orvik_font *font, orvik_font_read_fn read, void *context,
                                  uint32_t size);

/* Compare the stored checksum (CRC-16/MODBUS of byte 8 to the end) with the bytes, read in
 * chunks of ORVIK_FONT_CHUNK_SIZE; for a sparse index, check first that its codes ascend and
 * lie inside the code space (ORVIK_FONT_ERROR_INDEX), which a lookup relies on. */
orvik_font_status orvik_font_verify(const orvik_font *font);

/* The entry of code. A kind-15 entry is returned only when its bitmap lies inside the glyph
 * data, at the start of a bitmap; other kinds are returned as stored. A sparse index is
 * searched by halves (at most 17 reads of one entry); a code it leaves out is an empty entry
 * (kind 0), as in a dense index. */
orvik_font_status orvik_font_entry_of(const orvik_font *font, uint32_t code,
                                      orvik_font_entry *entry);

/* ---- Glyphs ---------------------------------------------------------------------------- */

/* Reads the packed bitmap of a kind-15 entry's glyph into bitmap with one read (one call of
 * the callback, or one copy from memory): ORVIK_FONT_DEPTH_BITMAP_BYTES(font->width,
 * font->height, font->bits_per_pixel) bytes, row after row, ORVIK_FONT_DEPTH_ROW_BYTES(width,
 * bits) bytes a row, the left pixel in the highest bits (at 4 bits, two pixels a byte with the
 * left one in the high nibble; at 1 bit, eight a byte, bit 7 first). That is the form a grey
 * or monochrome display of that depth takes: a row can go to it as it is. size is the
 * buffer's: a smaller one is refused with ORVIK_FONT_ERROR_ARGUMENT and nothing is read. */
orvik_font_status orvik_font_read_glyph(const orvik_font *font, const orvik_font_entry *entry,
                                        void *bitmap, size_t size);

/* The level (0-15) of pixel (x, y) of a packed 4-bit bitmap of a cell width pixels wide. */
static inline unsigned orvik_font_level(const unsigned char *bitmap, unsigned width, unsigned x,
                                        unsigned y) {
    const unsigned char byte = bitmap[ORVIK_FONT_ROW_BYTES(width) * y + x / 2u];
    return (x % 2u == 0u ? (unsigned)byte >> 4 : (unsigned)byte) & 0x0Fu;
}

/* The level (0-15) of pixel (x, y) of a packed bitmap of any depth (bits 1, 2 or 4). */
static inline unsigned orvik_font_depth_level(const unsigned char *bitmap, unsigned width,
                                              unsigned bits, unsigned x, unsigned y) {
    const unsigned per_byte = 8u / bits;
    const unsigned char byte = bitmap[ORVIK_FONT_DEPTH_ROW_BYTES(width, bits) * y + x / per_byte];
    const unsigned shift = 8u - bits * (x % per_byte + 1u);
    return ORVIK_FONT_LEVEL_OF(((unsigned)byte >> shift) & ((1u << bits) - 1u), bits);
}

/* Row `row` of a kind-15 entry's glyph: font->width levels (0-15, whatever the depth), one
 * byte each. */
orvik_font_status orvik_font_glyph_row(const orvik_font *font, const orvik_font_entry *entry,
                                       unsigned row, uint8_t *levels);

/* Every pixel of a kind-15 entry's glyph, row by row, zeros included: x from 0 to width - 1,
 * y from 0 to height - 1, levels 0-15 whatever the depth. */
orvik_font_status orvik_font_draw_glyph(const orvik_font *font, const orvik_font_entry *entry,
                                        orvik_font_pixel_fn pixel, void *context);

/* ---- Text -------------------------------------------------------------------------------- */

/* Decodes the character at text[*position], moves *position past it and stores its code in the
 * file in *code, or ORVIK_FONT_NO_CODE when it has none. When character is not null it
 * receives what was decoded (the byte, lead * 256 + trail, or the Unicode scalar;
 * ORVIK_FONT_NO_CODE for bytes that are no character), so that a line feed or a carriage
 * return is character 10 or 13 in every encoding.
 * - UNICODE files: UTF-8. A bad or cut sequence is no character and consumes its valid start
 *   (at least one byte); a character beyond U+FFFF has no code.
 * - ASCII files: every byte is its code.
 * - GB2312 and GBK files: 0x00-0x80 and 0xFF stand alone; 0x81-0xFE lead a pair whose trail is
 *   0x40-0x7E or 0x80-0xFE.
 * - SJIS files: 0x00-0x7F and 0xA1-0xDF stand alone; 0x81-0x9F and 0xE0-0xFC lead a pair whose
 *   trail is 0x40-0x7E or 0x80-0xFC; 0x80, 0xA0 and 0xFD-0xFF are no character.
 * A lead byte followed by a byte outside its trail range, or by nothing, is no character on
 * its own and decoding resumes at the next byte: a cut character never swallows the line feed,
 * space or letter behind it. A byte b that stands alone is at code b when that entry's kind is
 * not 0 (the code spaces), else at b * 256 (custom sets); finding out reads the entry of b.
 * Returns ORVIK_FONT_OK, ORVIK_FONT_ERROR_READ when that read failed (*position has moved on,
 * *code is ORVIK_FONT_NO_CODE), or ORVIK_FONT_ERROR_ARGUMENT for a null pointer or a position
 * at or past length. */
orvik_font_status orvik_font_next_code(const orvik_font *font, const unsigned char *text,
                                       size_t length, size_t *position, uint32_t *code,
                                       uint32_t *character);

/* Text is laid out as the tool's "render" command draws it:
 * - a line feed (character 10) starts a new line, one cell (font->height pixels) lower, at the
 *   left edge; a carriage return (13) is skipped;
 * - a character whose entry is a glyph (kind 15) puts its cell's column 0 at the pen and its
 *   top row at the line's top, and moves the pen right by its advance;
 * - a character whose entry is a space (kind 3) moves the pen by its advance;
 * - any other character (no code, an empty entry, a damaged entry) leaves a gap of half a
 *   cell, font->width / 2, and counts as missing;
 * - where glyphs overlap, the higher level wins.
 * The text is font->height * lines pixels tall and as wide as its widest line. */

/* The size of a text as orvik_font_draw_text draws it. */
typedef struct orvik_font_text_size {
    uint32_t width;   /* the widest line, in pixels (0 for no text; render's image is >= 1) */
    uint32_t lines;   /* line feeds + 1 */
    uint32_t missing; /* characters drawn as a gap */
} orvik_font_text_size;

orvik_font_status orvik_font_text_width(const orvik_font *font, const unsigned char *text,
                                        size_t length, orvik_font_text_size *size);

/* Where orvik_font_draw_text draws. Zero it, then set pixel or row, and context.
 * - pixel: receives each pixel with ink (level 1-15), glyph after glyph. Clear the text's box
 *   first (orvik_font_text_width gives it): background pixels are not sent.
 * - row: when not null, used instead of pixel: receives each row of each glyph's cell as runs
 *   of levels (0-15 whatever the depth), zeros included, a run for every 2 *
 *   ORVIK_FONT_CHUNK_SIZE pixels, at least 8 (one for a cell up to 32 wide). The last cell of a
 *   line can reach past the text's box.
 * Where two glyphs overlap a pixel comes once per glyph: keep the higher level, as render does
 * (a plain store gives the same picture inside the box unless a glyph has ink past its
 * advance: a glyph drawn wider than its cell, a cell wider than 255 pixels). Pixels whose
 * coordinates are negative or above UINT_MAX are left out, each one exactly (a run is cut to
 * its part inside); nothing else is clipped.
 * - glyph, glyph_size: optional, for a font read through the callback: a buffer of at least
 *   ORVIK_FONT_DEPTH_BITMAP_BYTES(width, height, bits_per_pixel) bytes makes it one read per
 *   glyph; without it each row is read in chunks of ORVIK_FONT_CHUNK_SIZE bytes or fewer. A
 *   smaller buffer is refused (ORVIK_FONT_ERROR_ARGUMENT, nothing drawn). A font in memory
 *   needs none. */
typedef struct orvik_font_target {
    orvik_font_pixel_fn pixel;
    orvik_font_row_fn row;
    void *context;
    unsigned char *glyph;
    size_t glyph_size;
} orvik_font_target;

/* Draws text with the top-left corner of its first line at (x, y), which may lie left of or
 * above the screen (a text scrolled in): only the pixels at coordinates from 0 to UINT_MAX
 * are sent. Returns ORVIK_FONT_OK, or the first read error (what was drawn until then stays
 * drawn); characters without a glyph are gaps, not errors. Each character's entry is read
 * once. */
orvik_font_status orvik_font_draw_text(const orvik_font *font, const unsigned char *text,
                                       size_t length, long x, long y,
                                       const orvik_font_target *target);

#ifdef __cplusplus
}
#endif

#endif /* ORVIK_FONT_H */
