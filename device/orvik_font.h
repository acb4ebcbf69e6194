/*
 * Reading an Orvik Font file on the display side: strict C99, no allocation, no stdio.
 *
 * Copy orvik_font.h and orvik_font.c into the firmware project. The file is read either
 * from memory (memory-mapped flash: a pointer and a size) or through a read callback
 * (external flash, an SD card). Every offset is checked against the file's size before it
 * is read, whatever the bytes hold.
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

/* Layout: a 256-byte header, a table of 5-byte index entries (the entry of code c at
 * ORVIK_FONT_INDEX_START + 5 * c) and the glyph bitmaps. Multi-byte fields are big-endian,
 * except the checksum, which is stored low byte first. */
#define ORVIK_FONT_HEADER_SIZE 256
#define ORVIK_FONT_INDEX_START ORVIK_FONT_HEADER_SIZE
#define ORVIK_FONT_ENTRY_SIZE 5
#define ORVIK_FONT_SINGLE_BYTE_CODES 256
#define ORVIK_FONT_DOUBLE_BYTE_CODES 65536UL
/* Where the glyph data starts behind a 256-entry and a 65,536-entry table. */
#define ORVIK_FONT_SINGLE_BYTE_DATA_START 1536UL
#define ORVIK_FONT_DOUBLE_BYTE_DATA_START 0x50100UL
/* Glyph offsets have 28 bits: every offset stays below this. */
#define ORVIK_FONT_OFFSET_LIMIT 0x10000000UL
/* Bytes of one bitmap row, of one bitmap, and of one bitmap as stored (an odd length is
 * followed by one zero byte, so every bitmap starts at an even offset). */
#define ORVIK_FONT_ROW_BYTES(width) (((uint32_t)(width) + 1u) / 2u)
#define ORVIK_FONT_BITMAP_BYTES(width, height) (ORVIK_FONT_ROW_BYTES(width) * (uint32_t)(height))
#define ORVIK_FONT_STORED_BITMAP_BYTES(width, height) \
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

/* The fixed values of the header. */
#define ORVIK_FONT_CONSTANT_12 1
#define ORVIK_FONT_CONSTANT_17 128
#define ORVIK_FONT_CONSTANT_18 0
#define ORVIK_FONT_CONSTANT_22 1
#define ORVIK_FONT_BITS_PER_PIXEL 4
#define ORVIK_FONT_LEVELS 16 /* a pixel is a level from 0 (background) to 15 (full ink) */

/* Code classes (header byte 15). */
#define ORVIK_FONT_CLASS_SINGLE_BYTE 0
#define ORVIK_FONT_CLASS_UNICODE 1
#define ORVIK_FONT_CLASS_DOUBLE_BYTE 2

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

/* ---- The reader ---------------------------------------------------------------------- */

/* Bytes read at a time from a read callback, on the stack. */
#ifndef ORVIK_FONT_CHUNK_SIZE
#define ORVIK_FONT_CHUNK_SIZE 16
#endif

/* What the file has no code for (returned by orvik_font_next_code). */
#define ORVIK_FONT_NO_CODE 0xFFFFFFFFUL

typedef enum orvik_font_status {
    ORVIK_FONT_OK = 0,
    ORVIK_FONT_ERROR_ARGUMENT,    /* a null pointer, or a row outside the cell */
    ORVIK_FONT_ERROR_READ,        /* the read callback failed */
    ORVIK_FONT_ERROR_TOO_SHORT,   /* fewer bytes than a header */
    ORVIK_FONT_ERROR_MAGIC,       /* not "KVRN_2" */
    ORVIK_FONT_ERROR_LENGTH,      /* the length field disagrees with the size */
    ORVIK_FONT_ERROR_ENCODING,    /* a code class or encoding the format does not have */
    ORVIK_FONT_ERROR_CELL,        /* an empty cell, or not 4 bits per pixel */
    ORVIK_FONT_ERROR_INDEX,       /* the file ends inside the index table */
    ORVIK_FONT_ERROR_GLYPH_COUNT, /* the glyph count disagrees with the bitmaps held */
    ORVIK_FONT_ERROR_CHECKSUM,    /* the checksum does not match */
    ORVIK_FONT_ERROR_NO_CODE,     /* a code beyond the index table */
    ORVIK_FONT_ERROR_ENTRY_KIND,  /* an entry kind the format does not have */
    ORVIK_FONT_ERROR_GLYPH_OFFSET /* a bitmap outside the glyph data or off its grid */
} orvik_font_status;

/* Reads length bytes at offset into buffer; returns 0 when all of them were read. */
typedef int (*orvik_font_read_fn)(void *context, uint32_t offset, void *buffer, size_t length);

/* Receives one pixel of a glyph: x from 0 to width - 1, y from 0 to height - 1. */
typedef void (*orvik_font_pixel_fn)(void *context, unsigned x, unsigned y, unsigned level);

/* An open file. The fields are filled by orvik_font_open*; read them, do not change them. */
typedef struct orvik_font {
    const unsigned char *memory; /* the file, or null when read through the callback */
    orvik_font_read_fn read;
    void *context;
    uint32_t size;        /* bytes in the file */
    uint32_t entry_count; /* 256 or 65,536 */
    uint32_t data_start;  /* offset of the first bitmap */
    uint32_t bitmap_size; /* bytes of one stored bitmap, filler byte included */
    uint16_t glyph_count;
    uint16_t checksum; /* as stored */
    uint8_t code_class;
    uint8_t encoding;
    uint8_t width; /* the cell, in pixels */
    uint8_t height;
} orvik_font;

/* One index entry. */
typedef struct orvik_font_entry {
    uint32_t offset; /* file offset of the bitmap (kind 15) */
    uint8_t advance; /* pixels the pen moves */
    uint8_t kind;    /* ORVIK_FONT_KIND_* */
} orvik_font_entry;

/* Open a file and check its header: magic, length, code class and encoding, cell, that the
 * index table fits and that the glyph count matches the bitmaps the file holds. */
orvik_font_status orvik_font_open_memory(orvik_font *font, const void *data, size_t size);
orvik_font_status orvik_font_open(orvik_font *font, orvik_font_read_fn read, void *context,
                                  uint32_t size);

/* Compare the stored checksum (CRC-16/MODBUS of byte 8 to the end) with the bytes, read in
 * chunks of ORVIK_FONT_CHUNK_SIZE. */
orvik_font_status orvik_font_verify(const orvik_font *font);

/* The entry of code. A kind-15 entry is returned only when its bitmap lies inside the glyph
 * data, at the start of a bitmap; other kinds are returned as stored. */
orvik_font_status orvik_font_entry_of(const orvik_font *font, uint32_t code,
                                      orvik_font_entry *entry);

/* Row `row` of a kind-15 entry's glyph: font->width levels (0-15), one byte each. */
orvik_font_status orvik_font_glyph_row(const orvik_font *font, const orvik_font_entry *entry,
                                       unsigned row, uint8_t *levels);

/* Every pixel of a kind-15 entry's glyph, row by row, zeros included. */
orvik_font_status orvik_font_draw_glyph(const orvik_font *font, const orvik_font_entry *entry,
                                        orvik_font_pixel_fn pixel, void *context);

/* Decodes the character at text[*position] (UTF-8 in a UNICODE file, the file's own
 * encoding otherwise), moves *position past it and returns its code in the file, or
 * ORVIK_FONT_NO_CODE. A byte b that stands alone in a double-byte file is at code b when
 * that entry's kind is not 0, else at b * 256. A truncated pair or a bad UTF-8 sequence
 * gives ORVIK_FONT_NO_CODE. When character is not null it receives what was decoded: the
 * byte, the pair lead * 256 + trail, or the Unicode scalar (ORVIK_FONT_NO_CODE when bad),
 * so that a line feed or a carriage return is character 10 or 13 in every encoding. */
uint32_t orvik_font_next_code(const orvik_font *font, const unsigned char *text, size_t length,
                              size_t *position, uint32_t *character);

#ifdef __cplusplus
}
#endif

#endif /* ORVIK_FONT_H */
