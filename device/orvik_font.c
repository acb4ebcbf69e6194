/*
 * Reading an Orvik Font file on the display side; see orvik_font.h.
 *
 * All arithmetic on offsets is done in uint32_t, so nothing here depends on int being
 * wider than 16 bits. Every read goes through read_bytes, which refuses a range that does
 * not lie inside the file.
 */
#include "orvik_font.h"

#include <string.h>

/* ---- Reading bytes ----------------------------------------------------------------- */

static orvik_font_status read_bytes(const orvik_font *font, uint32_t offset, void *buffer,
                                    size_t length) {
    if (offset > font->size || length > (size_t)(font->size - offset))
        return ORVIK_FONT_ERROR_READ;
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
#define HEADER_FIELDS_SIZE (ORVIK_FONT_CONSTANT_22_OFFSET + 1)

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
    font->encoding = header[ORVIK_FONT_ENCODING_OFFSET];
    if (!orvik_font_encoding_fits_class(font->code_class, font->encoding))
        return ORVIK_FONT_ERROR_ENCODING;

    font->width = header[ORVIK_FONT_WIDTH_OFFSET];
    font->height = header[ORVIK_FONT_HEIGHT_OFFSET];
    if (font->width == 0 || font->height == 0 ||
        header[ORVIK_FONT_BITS_PER_PIXEL_OFFSET] != ORVIK_FONT_BITS_PER_PIXEL)
        return ORVIK_FONT_ERROR_CELL;

    if (font->code_class == ORVIK_FONT_CLASS_SINGLE_BYTE) {
        font->entry_count = ORVIK_FONT_SINGLE_BYTE_CODES;
        font->data_start = ORVIK_FONT_SINGLE_BYTE_DATA_START;
    } else {
        font->entry_count = ORVIK_FONT_DOUBLE_BYTE_CODES;
        font->data_start = ORVIK_FONT_DOUBLE_BYTE_DATA_START;
    }
    if (font->size < font->data_start)
        return ORVIK_FONT_ERROR_INDEX;

    font->bitmap_size = ORVIK_FONT_STORED_BITMAP_BYTES(font->width, font->height);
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

/* CRC-16/MODBUS bit by bit: slower than a table, but no 512 bytes of tables in ROM. */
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

orvik_font_status orvik_font_verify(const orvik_font *font) {
    unsigned char chunk[ORVIK_FONT_CHUNK_SIZE];
    uint16_t crc = 0xFFFFu;
    uint32_t offset = ORVIK_FONT_CHECKSUM_START;

    if (!font || font->entry_count == 0)
        return ORVIK_FONT_ERROR_ARGUMENT;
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

orvik_font_status orvik_font_entry_of(const orvik_font *font, uint32_t code,
                                      orvik_font_entry *entry) {
    unsigned char bytes[ORVIK_FONT_ENTRY_SIZE];
    orvik_font_status status;

    if (!font || !entry)
        return ORVIK_FONT_ERROR_ARGUMENT;
    memset(entry, 0, sizeof *entry);
    if (code >= font->entry_count)
        return ORVIK_FONT_ERROR_NO_CODE;
    status = read_bytes(font, entry_position(code), bytes, sizeof bytes);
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

/* Reads row `row` chunk by chunk and hands each pixel to emit. */
typedef void (*emit_fn)(void *target, unsigned x, unsigned y, unsigned level);

static orvik_font_status walk_row(const orvik_font *font, const orvik_font_entry *entry,
                                  unsigned row, emit_fn emit, void *target) {
    unsigned char chunk[ORVIK_FONT_CHUNK_SIZE];
    /* Two pixels a byte, the left one in the high nibble; a row is at most 128 bytes. */
    const unsigned bytes = (unsigned)ORVIK_FONT_ROW_BYTES(font->width);
    const uint32_t start = entry->offset + (uint32_t)row * bytes;
    unsigned done = 0;

    while (done < bytes) {
        const unsigned length = bytes - done < sizeof chunk ? bytes - done : sizeof chunk;
        unsigned i;
        const orvik_font_status status = read_bytes(font, start + done, chunk, length);
        if (status != ORVIK_FONT_OK)
            return status;
        for (i = 0; i < length; ++i) {
            const unsigned x = 2u * (done + i);
            emit(target, x, row, chunk[i] >> 4);
            if (x + 1u < font->width)
                emit(target, x + 1u, row, chunk[i] & 0x0Fu);
        }
        done += length;
    }
    return ORVIK_FONT_OK;
}

static void store_level(void *target, unsigned x, unsigned y, unsigned level) {
    (void)y;
    ((uint8_t *)target)[x] = (uint8_t)level;
}

orvik_font_status orvik_font_glyph_row(const orvik_font *font, const orvik_font_entry *entry,
                                       unsigned row, uint8_t *levels) {
    const orvik_font_status status = check_glyph(font, entry);
    if (status != ORVIK_FONT_OK)
        return status;
    if (!levels || row >= font->height)
        return ORVIK_FONT_ERROR_ARGUMENT;
    return walk_row(font, entry, row, store_level, levels);
}

/* The caller's callback and context, passed through walk_row. */
typedef struct pixel_target {
    orvik_font_pixel_fn pixel;
    void *context;
} pixel_target;

static void forward_pixel(void *target, unsigned x, unsigned y, unsigned level) {
    const pixel_target *to = (const pixel_target *)target;
    to->pixel(to->context, x, y, level);
}

orvik_font_status orvik_font_draw_glyph(const orvik_font *font, const orvik_font_entry *entry,
                                        orvik_font_pixel_fn pixel, void *context) {
    pixel_target target;
    unsigned row;
    orvik_font_status status = check_glyph(font, entry);
    if (status != ORVIK_FONT_OK)
        return status;
    if (!pixel)
        return ORVIK_FONT_ERROR_ARGUMENT;
    target.pixel = pixel;
    target.context = context;
    for (row = 0; row < font->height; ++row) {
        status = walk_row(font, entry, row, forward_pixel, &target);
        if (status != ORVIK_FONT_OK)
            return status;
    }
    return ORVIK_FONT_OK;
}

/* ---- Text ---------------------------------------------------------------------------- */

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

static int stands_alone(unsigned encoding, unsigned byte) {
    if (byte < 0x80u)
        return 1;
    return encoding == ORVIK_FONT_ENCODING_SJIS && byte >= 0xA1u && byte <= 0xDFu;
}

/* The code of a byte that stands alone: the code-space files keep ASCII at its own code,
 * custom sets at byte * 256; no lead byte lies below 0x81, so the two never collide. */
static uint32_t single_byte_code(const orvik_font *font, unsigned byte) {
    orvik_font_entry entry;
    const orvik_font_status status = orvik_font_entry_of(font, byte, &entry);
    if (status != ORVIK_FONT_ERROR_NO_CODE && status != ORVIK_FONT_ERROR_READ &&
        entry.kind != ORVIK_FONT_KIND_NONE)
        return byte;
    return (uint32_t)byte << 8;
}

uint32_t orvik_font_next_code(const orvik_font *font, const unsigned char *text, size_t length,
                              size_t *position, uint32_t *character) {
    uint32_t decoded = ORVIK_FONT_NO_CODE;
    uint32_t code = ORVIK_FONT_NO_CODE;
    unsigned byte;

    if (!font || !text || !position || *position >= length) {
        if (character)
            *character = ORVIK_FONT_NO_CODE;
        return ORVIK_FONT_NO_CODE;
    }
    byte = text[*position];
    if (font->encoding == ORVIK_FONT_ENCODING_UNICODE) {
        decoded = next_utf8(text, length, position);
        code = decoded <= 0xFFFFu ? decoded : ORVIK_FONT_NO_CODE;
    } else if (font->encoding == ORVIK_FONT_ENCODING_ASCII) {
        *position += 1;
        decoded = code = byte;
    } else if (stands_alone(font->encoding, byte)) {
        *position += 1;
        decoded = byte;
        code = single_byte_code(font, byte);
    } else if (*position + 1 < length) {
        decoded = code = (uint32_t)byte << 8 | text[*position + 1];
        *position += 2;
    } else {
        *position += 1; /* a lead byte without its trail */
    }
    if (character)
        *character = decoded;
    return code;
}
