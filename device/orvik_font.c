/*
 * SPDX-License-Identifier: MIT
 * Copyright (c) 2026 Orvik Font developers
 *
 * Reading an Orvik Font file on the display side; see orvik_font.h.
 *
 * Offsets and sizes are uint32_t and compared as such: nothing is narrowed to int, unsigned
 * or size_t, which may have 16 bits. Every read goes through read_bytes, which refuses a
 * range that does not lie inside the file.
 */
#include "orvik_font.h"

#include <limits.h>
#include <string.h>

/* ---- Reading bytes ----------------------------------------------------------------- */

static orvik_font_status read_bytes(const orvik_font *font, uint32_t offset, void *buffer,
                                    size_t length) {
    /* Compared without a cast: a 16-bit size_t widens to uint32_t, a 64-bit one the other
     * way round, and neither cuts the count of bytes left. */
    if (offset > font->size || length > font->size - offset)
        return ORVIK_FONT_ERROR_READ;
    if (length == 0)
        return ORVIK_FONT_OK;
    if (font->memory) {
        memcpy(buffer, font->memory + offset, length);
        return ORVIK_FONT_OK;
    }
    if (!font->read || font->read(font->context, offset, buffer, length) != 0)
        return ORVIK_FONT_ERROR_READ;
    return ORVIK_FONT_OK;
}

static uint32_t big_endian_32(const unsigned char *bytes) {
    return (uint32_t)bytes[0] << 24 | (uint32_t)bytes[1] << 16 | (uint32_t)bytes[2] << 8 |
           (uint32_t)bytes[3];
}

static uint16_t big_endian_16(const unsigned char *bytes) {
    return (uint16_t)((unsigned)bytes[0] << 8 | bytes[1]);
}

/* ---- Opening ------------------------------------------------------------------------- */

/* The header's fields, up to the last one that is not zero. */
#define HEADER_FIELDS_SIZE (ORVIK_FONT_SPARSE_COUNT_OFFSET + 4)

/* Where the index table ends and the glyph data start, by the header's code class. */
static orvik_font_status place_index(orvik_font *font, const unsigned char *header) {
    const uint32_t codes = font->code_class == ORVIK_FONT_CLASS_SINGLE_BYTE
                               ? ORVIK_FONT_SINGLE_BYTE_CODES
                               : ORVIK_FONT_DOUBLE_BYTE_CODES;
    font->entry_count = codes;
    if (!font->sparse) {
        font->data_start = codes == ORVIK_FONT_SINGLE_BYTE_CODES
                               ? ORVIK_FONT_SINGLE_BYTE_DATA_START
                               : ORVIK_FONT_DOUBLE_BYTE_DATA_START;
        return font->size < font->data_start ? ORVIK_FONT_ERROR_INDEX : ORVIK_FONT_OK;
    }
    /* Compared before it is multiplied: no count from a damaged header can wrap round. */
    font->sparse_entries = big_endian_32(header + ORVIK_FONT_SPARSE_COUNT_OFFSET);
    if (font->sparse_entries > codes)
        return ORVIK_FONT_ERROR_INDEX;
    font->data_start = ORVIK_FONT_SPARSE_DATA_START(font->sparse_entries);
    return font->size < font->data_start ? ORVIK_FONT_ERROR_INDEX : ORVIK_FONT_OK;
}

static orvik_font_status check_header(orvik_font *font) {
    unsigned char header[HEADER_FIELDS_SIZE];
    orvik_font_status status;
    uint32_t data_length;

    if (font->size < ORVIK_FONT_HEADER_SIZE)
        return ORVIK_FONT_ERROR_TOO_SHORT;
    status = read_bytes(font, 0, header, sizeof header);
    if (status != ORVIK_FONT_OK)
        return status;
    if (memcmp(header + ORVIK_FONT_MAGIC_OFFSET, ORVIK_FONT_MAGIC, ORVIK_FONT_MAGIC_SIZE) != 0)
        return ORVIK_FONT_ERROR_MAGIC;
    if (big_endian_32(header + ORVIK_FONT_DATA_LENGTH_OFFSET) !=
        font->size - ORVIK_FONT_DATA_LENGTH_OFFSET)
        return ORVIK_FONT_ERROR_LENGTH;

    font->code_class = header[ORVIK_FONT_CODE_CLASS_OFFSET];
    if (font->code_class & ORVIK_FONT_CLASS_SPARSE) {
        font->sparse = 1;
        font->code_class = (uint8_t)(font->code_class & ~ORVIK_FONT_CLASS_SPARSE);
    }
    font->encoding = header[ORVIK_FONT_ENCODING_OFFSET];
    if (!orvik_font_encoding_fits_class(font->code_class, font->encoding))
        return ORVIK_FONT_ERROR_ENCODING;

    font->width = header[ORVIK_FONT_WIDTH_OFFSET];
    font->height = header[ORVIK_FONT_HEIGHT_OFFSET];
    font->bits_per_pixel = header[ORVIK_FONT_BITS_PER_PIXEL_OFFSET];
    if (font->width == 0 || font->height == 0 || !ORVIK_FONT_DEPTH_IS_KNOWN(font->bits_per_pixel))
        return ORVIK_FONT_ERROR_CELL;

    status = place_index(font, header);
    if (status != ORVIK_FONT_OK)
        return status;

    font->bitmap_size =
        ORVIK_FONT_DEPTH_STORED_BITMAP_BYTES(font->width, font->height, font->bits_per_pixel);
    font->glyph_count = big_endian_16(header + ORVIK_FONT_GLYPH_COUNT_OFFSET);
    data_length = font->size - font->data_start;
    if (data_length % font->bitmap_size != 0 ||
        data_length / font->bitmap_size != font->glyph_count)
        return ORVIK_FONT_ERROR_GLYPH_COUNT;

    font->checksum = (uint16_t)(header[ORVIK_FONT_CHECKSUM_LOW_OFFSET] |
                                (unsigned)header[ORVIK_FONT_CHECKSUM_HIGH_OFFSET] << 8);
    return ORVIK_FONT_OK;
}

/* A font that failed to open has no entries, so nothing can be looked up in it. */
static orvik_font_status finish_open(orvik_font *font) {
    const orvik_font_status status = check_header(font);
    if (status != ORVIK_FONT_OK)
        font->entry_count = 0;
    return status;
}

orvik_font_status orvik_font_open_memory(orvik_font *font, const void *data, size_t size) {
    if (!font)
        return ORVIK_FONT_ERROR_ARGUMENT;
    memset(font, 0, sizeof *font);
    if (!data)
        return ORVIK_FONT_ERROR_ARGUMENT;
    /* No file of the format comes near 4 GiB; a larger buffer cannot be one. (Written so
     * that a 32-bit size_t gives no always-false comparison.) */
    if ((size_t)(uint32_t)size != size)
        return ORVIK_FONT_ERROR_LENGTH;
    font->memory = (const unsigned char *)data;
    font->size = (uint32_t)size;
    return finish_open(font);
}

orvik_font_status orvik_font_open(orvik_font *font, orvik_font_read_fn read, void *context,
                                  uint32_t size) {
    if (!font)
        return ORVIK_FONT_ERROR_ARGUMENT;
    memset(font, 0, sizeof *font);
    if (!read)
        return ORVIK_FONT_ERROR_ARGUMENT;
    font->read = read;
    font->context = context;
    font->size = size;
    return finish_open(font);
}

/* ---- Checksum ------------------------------------------------------------------------ */

#if ORVIK_FONT_CRC_NIBBLE_TABLE
/* CRC-16/MODBUS four bits at a time: entry i is i run through four steps of the bit loop. */
static const uint16_t crc_nibbles[16] = {
    0x0000u, 0xCC01u, 0xD801u, 0x1400u, 0xF001u, 0x3C00u, 0x2800u, 0xE401u,
    0xA001u, 0x6C00u, 0x7800u, 0xB401u, 0x5000u, 0x9C01u, 0x8801u, 0x4400u,
};

static uint16_t crc16_update(uint16_t crc, const unsigned char *bytes, size_t length) {
    size_t i;
    for (i = 0; i < length; ++i) {
        crc ^= bytes[i];
        crc = (uint16_t)((crc >> 4) ^ crc_nibbles[crc & 0x0Fu]);
        crc = (uint16_t)((crc >> 4) ^ crc_nibbles[crc & 0x0Fu]);
    }
    return crc;
}
#else
/* CRC-16/MODBUS bit by bit: slower than a table, and no table in ROM. */
static uint16_t crc16_update(uint16_t crc, const unsigned char *bytes, size_t length) {
    size_t i;
    unsigned bit;
    for (i = 0; i < length; ++i) {
        crc ^= bytes[i];
        for (bit = 0; bit < 8; ++bit)
            crc = (crc & 1u) ? (uint16_t)((crc >> 1) ^ 0xA001u) : (uint16_t)(crc >> 1);
    }
    return crc;
}
#endif

static uint32_t sparse_position(uint32_t entry) {
    return ORVIK_FONT_INDEX_START + ORVIK_FONT_SPARSE_ENTRY_SIZE * entry;
}

/* A search by halves finds every entry only when the codes ascend. */
static orvik_font_status check_sparse_order(const orvik_font *font) {
    unsigned char bytes[ORVIK_FONT_SPARSE_CODE_SIZE];
    uint32_t entry, next_lowest = 0;
    for (entry = 0; entry < font->sparse_entries; ++entry) {
        uint32_t code;
        const orvik_font_status status =
            read_bytes(font, sparse_position(entry), bytes, sizeof bytes);
        if (status != ORVIK_FONT_OK)
            return status;
        code = big_endian_16(bytes);
        if (code < next_lowest || code >= font->entry_count)
            return ORVIK_FONT_ERROR_INDEX;
        next_lowest = code + 1u;
    }
    return ORVIK_FONT_OK;
}

orvik_font_status orvik_font_verify(const orvik_font *font) {
    unsigned char chunk[ORVIK_FONT_CHUNK_SIZE];
    uint16_t crc = 0xFFFFu;
    uint32_t offset = ORVIK_FONT_CHECKSUM_START;

    if (!font || font->entry_count == 0)
        return ORVIK_FONT_ERROR_ARGUMENT;
    if (font->sparse) {
        const orvik_font_status status = check_sparse_order(font);
        if (status != ORVIK_FONT_OK)
            return status;
    }
    while (offset < font->size) {
        const uint32_t left = font->size - offset;
        const size_t length = left < sizeof chunk ? (size_t)left : sizeof chunk;
        const orvik_font_status status = read_bytes(font, offset, chunk, length);
        if (status != ORVIK_FONT_OK)
            return status;
        crc = crc16_update(crc, chunk, length);
        offset += (uint32_t)length;
    }
    return crc == font->checksum ? ORVIK_FONT_OK : ORVIK_FONT_ERROR_CHECKSUM;
}

/* ---- Entries ------------------------------------------------------------------------- */

static int glyph_in_data(const orvik_font *font, uint32_t offset) {
    return offset >= font->data_start && offset <= font->size &&
           font->size - offset >= font->bitmap_size &&
           (offset - font->data_start) % font->bitmap_size == 0;
}

static int kind_is_known(unsigned kind) {
    return kind == ORVIK_FONT_KIND_NONE || kind == ORVIK_FONT_KIND_CARRIAGE_RETURN ||
           kind == ORVIK_FONT_KIND_LINE_FEED || kind == ORVIK_FONT_KIND_SPACE ||
           kind == ORVIK_FONT_KIND_GLYPH;
}

static uint32_t entry_position(uint32_t code) {
    return ORVIK_FONT_INDEX_START + ORVIK_FONT_ENTRY_SIZE * code;
}

/* The 5 bytes of code's entry in a sparse index, found by halves; *found is 0 when the index
 * leaves the code out. */
static orvik_font_status find_sparse_entry(const orvik_font *font, uint32_t code,
                                           unsigned char *bytes, int *found) {
    unsigned char probe[ORVIK_FONT_SPARSE_ENTRY_SIZE];
    uint32_t low = 0, high = font->sparse_entries;
    *found = 0;
    while (low < high) {
        const uint32_t middle = low + (high - low) / 2u;
        uint32_t stored;
        const orvik_font_status status =
            read_bytes(font, sparse_position(middle), probe, sizeof probe);
        if (status != ORVIK_FONT_OK)
            return status;
        stored = big_endian_16(probe);
        if (stored == code) {
            memcpy(bytes, probe + ORVIK_FONT_SPARSE_CODE_SIZE, ORVIK_FONT_ENTRY_SIZE);
            *found = 1;
            return ORVIK_FONT_OK;
        }
        if (stored < code)
            low = middle + 1u;
        else
            high = middle;
    }
    return ORVIK_FONT_OK;
}

/* The 5 bytes of code's entry, all zero for a code a sparse index leaves out. */
static orvik_font_status read_entry(const orvik_font *font, uint32_t code, unsigned char *bytes) {
    int found;
    orvik_font_status status;
    if (!font->sparse)
        return read_bytes(font, entry_position(code), bytes, ORVIK_FONT_ENTRY_SIZE);
    status = find_sparse_entry(font, code, bytes, &found);
    if (status == ORVIK_FONT_OK && !found)
        memset(bytes, 0, ORVIK_FONT_ENTRY_SIZE);
    return status;
}

orvik_font_status orvik_font_entry_of(const orvik_font *font, uint32_t code,
                                      orvik_font_entry *entry) {
    unsigned char bytes[ORVIK_FONT_ENTRY_SIZE];
    orvik_font_status status;

    if (!font || !entry)
        return ORVIK_FONT_ERROR_ARGUMENT;
    memset(entry, 0, sizeof *entry);
    if (code >= font->entry_count)
        return ORVIK_FONT_ERROR_NO_CODE;
    status = read_entry(font, code, bytes);
    if (status != ORVIK_FONT_OK)
        return status;
    entry->advance = bytes[0];
    entry->kind = (uint8_t)(bytes[1] >> 4);
    entry->offset = (uint32_t)(bytes[1] & 0x0Fu) << 24 | (uint32_t)bytes[2] << 16 |
                    (uint32_t)bytes[3] << 8 | (uint32_t)bytes[4];
    if (!kind_is_known(entry->kind))
        return ORVIK_FONT_ERROR_ENTRY_KIND;
    if (entry->kind == ORVIK_FONT_KIND_GLYPH && !glyph_in_data(font, entry->offset))
        return ORVIK_FONT_ERROR_GLYPH_OFFSET;
    return ORVIK_FONT_OK;
}

/* ---- Glyph pixels -------------------------------------------------------------------- */

static orvik_font_status check_glyph(const orvik_font *font, const orvik_font_entry *entry) {
    if (!font || !entry || font->entry_count == 0 || entry->kind != ORVIK_FONT_KIND_GLYPH)
        return ORVIK_FONT_ERROR_ARGUMENT;
    return glyph_in_data(font, entry->offset) ? ORVIK_FONT_OK : ORVIK_FONT_ERROR_GLYPH_OFFSET;
}

/* Levels handed on at a time: the pixels of one chunk of 4-bit bytes, and at least those of
 * one byte of any depth. */
#define RUN_LEVELS (2 * ORVIK_FONT_CHUNK_SIZE < 8 ? 8 : 2 * ORVIK_FONT_CHUNK_SIZE)

/* Where a glyph's packed bytes come from: the whole bitmap when it is at hand (a font in
 * memory, or read into a caller's buffer), else the file, a chunk at a time. */
typedef struct glyph_source {
    const orvik_font *font;
    const unsigned char *bitmap;
    uint32_t offset;
} glyph_source;

/* Receives the levels of pixels x to x + count - 1 of row y of a glyph. */
typedef void (*run_fn)(void *target, unsigned x, unsigned y, const uint8_t *levels, unsigned count);

/* The levels (0-15) of the first count pixels of packed bytes of a depth. */
static void unpack_levels(const unsigned char *packed, unsigned bits, unsigned count,
                          uint8_t *levels) {
    unsigned i;
    switch (bits) {
    case 1:
        for (i = 0; i < count; ++i)
            levels[i] = (uint8_t)((((unsigned)packed[i / 8u] >> (7u - i % 8u)) & 1u) * 15u);
        break;
    case 2:
        for (i = 0; i < count; ++i)
            levels[i] = (uint8_t)((((unsigned)packed[i / 4u] >> (6u - 2u * (i % 4u))) & 3u) * 5u);
        break;
    default:
        for (i = 0; i < count; ++i)
            levels[i] = (uint8_t)((i % 2u == 0u ? packed[i / 2u] >> 4 : packed[i / 2u]) & 0x0Fu);
        break;
    }
}

/* Hands row `row` of a glyph to visit, a run of at most RUN_LEVELS levels at a time. */
static orvik_font_status walk_row(const glyph_source *source, unsigned row, run_fn visit,
                                  void *target) {
    unsigned char chunk[RUN_LEVELS / 2];
    uint8_t levels[RUN_LEVELS];
    const unsigned width = source->font->width;
    const unsigned bits = source->font->bits_per_pixel;
    /* The leftmost pixel in the highest bits; a row is at most 128 bytes. */
    const unsigned row_bytes = (unsigned)ORVIK_FONT_DEPTH_ROW_BYTES(width, bits);
    const uint32_t row_start = (uint32_t)row * row_bytes;
    /* Pixels a byte holds, 8 / bits, as a shift: no division on a core without one. */
    const unsigned per_byte_shift = bits == 1u ? 3u : bits == 2u ? 2u : 1u;
    const unsigned per_byte = 1u << per_byte_shift;
    const unsigned step = (unsigned)RUN_LEVELS >> per_byte_shift; /* bytes of one run */
    unsigned done;

    for (done = 0; done < row_bytes; done += step) {
        const unsigned bytes = row_bytes - done < step ? row_bytes - done : step;
        const unsigned x = per_byte * done;
        const unsigned count = width - x < per_byte * bytes ? width - x : per_byte * bytes;
        const unsigned char *packed;
        if (source->bitmap) {
            packed = source->bitmap + row_start + done;
        } else {
            const orvik_font_status status =
                read_bytes(source->font, source->offset + row_start + done, chunk, bytes);
            if (status != ORVIK_FONT_OK)
                return status;
            packed = chunk;
        }
        unpack_levels(packed, bits, count, levels);
        visit(target, x, row, levels, count);
    }
    return ORVIK_FONT_OK;
}

static orvik_font_status walk_rows(const glyph_source *source, run_fn visit, void *target) {
    unsigned row;
    for (row = 0; row < source->font->height; ++row) {
        const orvik_font_status status = walk_row(source, row, visit, target);
        if (status != ORVIK_FONT_OK)
            return status;
    }
    return ORVIK_FONT_OK;
}

/* A glyph read from the file chunk by chunk, or in place in memory. */
static glyph_source source_in_file(const orvik_font *font, const orvik_font_entry *entry) {
    glyph_source source;
    source.font = font;
    source.offset = entry->offset;
    source.bitmap = font->memory ? font->memory + entry->offset : NULL;
    return source;
}

orvik_font_status orvik_font_read_glyph(const orvik_font *font, const orvik_font_entry *entry,
                                        void *bitmap, size_t size) {
    uint32_t bytes;
    const orvik_font_status status = check_glyph(font, entry);
    if (status != ORVIK_FONT_OK)
        return status;
    bytes = ORVIK_FONT_DEPTH_BITMAP_BYTES(font->width, font->height, font->bits_per_pixel);
    if (!bitmap || size < bytes)
        return ORVIK_FONT_ERROR_ARGUMENT;
    /* bytes fits in size_t: it is at most size. */
    return read_bytes(font, entry->offset, bitmap, (size_t)bytes);
}

static void store_levels(void *target, unsigned x, unsigned y, const uint8_t *levels,
                         unsigned count) {
    (void)y;
    memcpy((uint8_t *)target + x, levels, count);
}

orvik_font_status orvik_font_glyph_row(const orvik_font *font, const orvik_font_entry *entry,
                                       unsigned row, uint8_t *levels) {
    glyph_source source;
    const orvik_font_status status = check_glyph(font, entry);
    if (status != ORVIK_FONT_OK)
        return status;
    if (!levels || row >= font->height)
        return ORVIK_FONT_ERROR_ARGUMENT;
    source = source_in_file(font, entry);
    return walk_row(&source, row, store_levels, levels);
}

/* The caller's callback and context, passed through walk_rows. */
typedef struct pixel_target {
    orvik_font_pixel_fn pixel;
    void *context;
} pixel_target;

static void every_pixel(void *target, unsigned x, unsigned y, const uint8_t *levels,
                        unsigned count) {
    const pixel_target *to = (const pixel_target *)target;
    unsigned i;
    for (i = 0; i < count; ++i)
        to->pixel(to->context, x + i, y, levels[i]);
}

orvik_font_status orvik_font_draw_glyph(const orvik_font *font, const orvik_font_entry *entry,
                                        orvik_font_pixel_fn pixel, void *context) {
    pixel_target target;
    glyph_source source;
    const orvik_font_status status = check_glyph(font, entry);
    if (status != ORVIK_FONT_OK)
        return status;
    if (!pixel)
        return ORVIK_FONT_ERROR_ARGUMENT;
    target.pixel = pixel;
    target.context = context;
    source = source_in_file(font, entry);
    return walk_rows(&source, every_pixel, &target);
}

/* ---- Decoding text ------------------------------------------------------------------- */

/* One UTF-8 character at text[*position]; a bad or cut sequence consumes its valid start
 * (at least one byte) and gives ORVIK_FONT_NO_CODE. */
static uint32_t next_utf8(const unsigned char *text, size_t length, size_t *position) {
    const unsigned lead = text[*position];
    unsigned need, i;
    unsigned low = 0x80u, high = 0xBFu; /* the range of the first continuation byte */
    uint32_t value;

    *position += 1;
    if (lead < 0x80u)
        return lead;
    if (lead >= 0xC2u && lead <= 0xDFu) {
        need = 1;
        value = lead & 0x1Fu;
    } else if (lead >= 0xE0u && lead <= 0xEFu) {
        need = 2;
        value = lead & 0x0Fu;
        if (lead == 0xE0u)
            low = 0xA0u; /* no overlong forms */
        else if (lead == 0xEDu)
            high = 0x9Fu; /* no surrogates */
    } else if (lead >= 0xF0u && lead <= 0xF4u) {
        need = 3;
        value = lead & 0x07u;
        if (lead == 0xF0u)
            low = 0x90u;
        else if (lead == 0xF4u)
            high = 0x8Fu; /* nothing above U+10FFFF */
    } else {
        return ORVIK_FONT_NO_CODE;
    }
    for (i = 0; i < need; ++i) {
        unsigned byte;
        if (*position >= length)
            return ORVIK_FONT_NO_CODE;
        byte = text[*position];
        if (byte < low || byte > high)
            return ORVIK_FONT_NO_CODE;
        low = 0x80u;
        high = 0xBFu;
        value = value << 6 | (byte & 0x3Fu);
        *position += 1;
    }
    return value;
}

/* What a byte is in a double-byte encoding, as the tool's codecs write them. */
enum byte_role { STANDS_ALONE, LEADS_A_PAIR, NO_CHARACTER };

static enum byte_role role_of(unsigned encoding, unsigned byte) {
    if (byte < 0x80u)
        return STANDS_ALONE;
    if (encoding == ORVIK_FONT_ENCODING_SJIS) {
        if (byte >= 0xA1u && byte <= 0xDFu)
            return STANDS_ALONE; /* half-width katakana */
        if ((byte >= 0x81u && byte <= 0x9Fu) || (byte >= 0xE0u && byte <= 0xFCu))
            return LEADS_A_PAIR;
        return NO_CHARACTER;
    }
    /* GB2312 and GBK: 0x80 is the euro sign, 0xFF a private-use character. */
    return byte == 0x80u || byte == 0xFFu ? STANDS_ALONE : LEADS_A_PAIR;
}

static int is_trail(unsigned encoding, unsigned byte) {
    const unsigned last = encoding == ORVIK_FONT_ENCODING_SJIS ? 0xFCu : 0xFEu;
    return byte >= 0x40u && byte <= last && byte != 0x7Fu;
}

/* An entry read while decoding, kept so that laying out does not read it again. */
typedef struct known_entry {
    int held;
    orvik_font_status status; /* what orvik_font_entry_of returned */
    orvik_font_entry entry;
} known_entry;

/* The code of a byte that stands alone: the code-space files keep ASCII at its own code,
 * custom sets at byte * 256; no lead byte lies below 0x81, so the two never collide. A read
 * error is passed on: it must not turn a letter into a gap. */
static orvik_font_status single_byte_code(const orvik_font *font, unsigned byte, uint32_t *code,
                                          known_entry *known) {
    const orvik_font_status status = orvik_font_entry_of(font, byte, &known->entry);
    if (status == ORVIK_FONT_ERROR_READ) {
        *code = ORVIK_FONT_NO_CODE;
        return status;
    }
    if (status != ORVIK_FONT_ERROR_NO_CODE && known->entry.kind != ORVIK_FONT_KIND_NONE) {
        *code = (uint32_t)byte;
        known->held = 1;
        known->status = status;
    } else {
        *code = (uint32_t)byte << 8;
    }
    return ORVIK_FONT_OK;
}

static orvik_font_status decode_next(const orvik_font *font, const unsigned char *text,
                                     size_t length, size_t *position, uint32_t *code,
                                     uint32_t *character, known_entry *known) {
    uint32_t decoded = ORVIK_FONT_NO_CODE;
    orvik_font_status status = ORVIK_FONT_OK;
    unsigned byte;

    if (character)
        *character = ORVIK_FONT_NO_CODE;
    if (!font || !text || !position || !code || *position >= length) {
        if (code)
            *code = ORVIK_FONT_NO_CODE;
        return ORVIK_FONT_ERROR_ARGUMENT;
    }
    *code = ORVIK_FONT_NO_CODE;
    byte = text[*position];
    if (font->encoding == ORVIK_FONT_ENCODING_UNICODE) {
        decoded = next_utf8(text, length, position);
        if (decoded <= 0xFFFFu)
            *code = decoded;
    } else if (font->encoding == ORVIK_FONT_ENCODING_ASCII) {
        *position += 1;
        decoded = *code = byte;
    } else {
        *position += 1;
        switch (role_of(font->encoding, byte)) {
        case STANDS_ALONE:
            decoded = byte;
            status = single_byte_code(font, byte, code, known);
            break;
        case LEADS_A_PAIR:
            if (*position < length && is_trail(font->encoding, text[*position])) {
                decoded = *code = (uint32_t)byte << 8 | text[*position];
                *position += 1;
            }
            break;
        case NO_CHARACTER:
            break;
        }
    }
    if (character)
        *character = decoded;
    return status;
}

orvik_font_status orvik_font_next_code(const orvik_font *font, const unsigned char *text,
                                       size_t length, size_t *position, uint32_t *code,
                                       uint32_t *character) {
    known_entry known;
    known.held = 0;
    return decode_next(font, text, length, position, code, character, &known);
}

/* ---- Laying out text ----------------------------------------------------------------- */

#define LINE_FEED 10u
#define CARRIAGE_RETURN 13u

/* What the pen does at one character of a line. */
typedef struct step {
    orvik_font_entry entry; /* drawn when its kind is 15 */
    uint32_t advance;
    int missing;
} step;

static orvik_font_status step_for(const orvik_font *font, uint32_t code, const known_entry *known,
                                  step *next) {
    orvik_font_status status;
    if (known->held) {
        next->entry = known->entry;
        status = known->status;
    } else {
        status = orvik_font_entry_of(font, code, &next->entry);
    }
    if (status == ORVIK_FONT_ERROR_READ)
        return status;
    next->missing = 0;
    if (status == ORVIK_FONT_OK &&
        (next->entry.kind == ORVIK_FONT_KIND_GLYPH || next->entry.kind == ORVIK_FONT_KIND_SPACE)) {
        next->advance = next->entry.advance;
        return ORVIK_FONT_OK;
    }
    next->entry.kind = ORVIK_FONT_KIND_NONE;
    next->advance = font->width / 2u;
    next->missing = 1;
    return ORVIK_FONT_OK;
}

/* Called for each glyph at its pen position (x from the line's start, line from 0). */
typedef orvik_font_status (*glyph_fn)(void *target, const orvik_font_entry *entry, uint32_t x,
                                      uint32_t line);

/* A pen never wraps round: a line that long is as wide as can be said. */
static uint32_t moved(uint32_t pen, uint32_t advance) {
    return pen > 0xFFFFFFFFUL - advance ? 0xFFFFFFFFUL : pen + advance;
}

/* Walks text by the layout rules, measuring it into size and handing each glyph to draw
 * (when not null). */
static orvik_font_status lay_out(const orvik_font *font, const unsigned char *text, size_t length,
                                 orvik_font_text_size *size, glyph_fn draw, void *target) {
    size_t position = 0;
    uint32_t pen = 0;

    size->width = 0;
    size->lines = 1;
    size->missing = 0;
    while (position < length) {
        uint32_t code, character;
        step next;
        known_entry known;
        orvik_font_status status;
        known.held = 0;
        status = decode_next(font, text, length, &position, &code, &character, &known);
        if (status != ORVIK_FONT_OK)
            return status;
        if (character == LINE_FEED) {
            size->lines += 1;
            pen = 0;
            continue;
        }
        if (character == CARRIAGE_RETURN)
            continue;
        status = step_for(font, code, &known, &next);
        if (status != ORVIK_FONT_OK)
            return status;
        if (draw && next.entry.kind == ORVIK_FONT_KIND_GLYPH) {
            status = draw(target, &next.entry, pen, size->lines - 1u);
            if (status != ORVIK_FONT_OK)
                return status;
        }
        size->missing += (uint32_t)next.missing;
        pen = moved(pen, next.advance);
        if (pen > size->width)
            size->width = pen;
    }
    return ORVIK_FONT_OK;
}

orvik_font_status orvik_font_text_width(const orvik_font *font, const unsigned char *text,
                                        size_t length, orvik_font_text_size *size) {
    if (!font || !size || (!text && length > 0) || font->entry_count == 0)
        return ORVIK_FONT_ERROR_ARGUMENT;
    return lay_out(font, text, length, size, NULL, NULL);
}

/* ---- Drawing text -------------------------------------------------------------------- */

/* One axis of the text's origin, which lies at forward - back (one of them 0), so that an
 * offset can be added to it without overflow. */
typedef struct axis {
    unsigned long back, forward;
} axis;

static axis axis_of(long origin) {
    axis at;
    at.back = origin < 0 ? (unsigned long)-(origin + 1) + 1u : 0u;
    at.forward = origin < 0 ? 0u : (unsigned long)origin;
    return at;
}

/* The part of count pixels from offset (from the origin) that lands at 0 to UINT_MAX: after
 * *skip pixels left out, its first pixel lands at *first; returns how many pixels it has. */
static unsigned clip(const axis *at, uint32_t offset, unsigned count, unsigned *first,
                     unsigned *skip) {
    unsigned long start = offset;
    unsigned kept;
    *skip = 0;
    if (at->back > start) {
        if (at->back - start >= count)
            return 0;
        *skip = (unsigned)(at->back - start);
        start = 0;
    } else {
        start -= at->back;
        if (at->forward > ULONG_MAX - start)
            return 0;
        start += at->forward;
    }
    if ((unsigned long)(unsigned)start != start)
        return 0;
    kept = count - *skip;
    if ((unsigned long)(UINT_MAX - (unsigned)start) < (unsigned long)kept - 1u)
        kept = UINT_MAX - (unsigned)start + 1u;
    *first = (unsigned)start;
    return kept;
}

/* The caller's target and where the glyph being drawn has its top-left corner. */
typedef struct text_pen {
    const orvik_font *font;
    const orvik_font_target *target;
    axis left, top; /* of the text */
    uint32_t x, y;  /* of the glyph, from the text's origin */
} text_pen;

static void send_run(void *context, unsigned x, unsigned y, const uint8_t *levels, unsigned count) {
    const text_pen *at = (const text_pen *)context;
    const orvik_font_target *target = at->target;
    unsigned row, column, skip, kept, i;

    if (clip(&at->top, at->y + y, 1, &row, &skip) == 0)
        return;
    kept = clip(&at->left, at->x + x, count, &column, &skip);
    if (kept == 0)
        return;
    levels += skip;
    if (target->row) {
        target->row(target->context, column, row, levels, kept);
        return;
    }
    for (i = 0; i < kept; ++i)
        if (levels[i] != 0)
            target->pixel(target->context, column + i, row, levels[i]);
}

static orvik_font_status draw_at_pen(void *context, const orvik_font_entry *entry, uint32_t x,
                                     uint32_t line) {
    text_pen *at = (text_pen *)context;
    const orvik_font *font = at->font;
    const orvik_font_target *target = at->target;
    glyph_source source = source_in_file(font, entry);

    /* A cell more than 4 G pixels from the origin lies beyond every screen. */
    if (x > 0xFFFFFFFFUL - font->width || line >= 0xFFFFFFFFUL / font->height)
        return ORVIK_FONT_OK;
    at->x = x;
    at->y = line * font->height;
    if (!source.bitmap && target->glyph) {
        const orvik_font_status status =
            orvik_font_read_glyph(font, entry, target->glyph, target->glyph_size);
        if (status != ORVIK_FONT_OK)
            return status;
        source.bitmap = target->glyph;
    }
    return walk_rows(&source, send_run, at);
}

orvik_font_status orvik_font_draw_text(const orvik_font *font, const unsigned char *text,
                                       size_t length, long x, long y,
                                       const orvik_font_target *target) {
    orvik_font_text_size size;
    text_pen at;
    if (!font || !target || (!target->pixel && !target->row) || (!text && length > 0) ||
        font->entry_count == 0)
        return ORVIK_FONT_ERROR_ARGUMENT;
    if (target->glyph && target->glyph_size < ORVIK_FONT_DEPTH_BITMAP_BYTES(
                                                  font->width, font->height, font->bits_per_pixel))
        return ORVIK_FONT_ERROR_ARGUMENT;
    at.font = font;
    at.target = target;
    at.left = axis_of(x);
    at.top = axis_of(y);
    at.x = at.y = 0;
    return lay_out(font, text, length, &size, draw_at_pen, &at);
}
