/*
 * SPDX-License-Identifier: MIT
 * Copyright (c) 2026 Orvik Font developers
 *
 * The LVGL driver's parts that need no LVGL; see orvik_font_lvgl_base.h.
 */
#include "orvik_font_lvgl_base.h"

#include <string.h>

/* ---- The Unicode map ------------------------------------------------------------------ */

static orvik_font_status map_read(const orvik_font_map *map, uint32_t offset, void *buffer,
                                  size_t length) {
    /* Offsets are not checked here. Callers stay in range because check_map ties count to the
       map's size and orvik_font_map_find reads only entries below count. */
    if (map->memory) {
        memcpy(buffer, map->memory + offset, length);
        return ORVIK_FONT_OK;
    }
    return map->read(map->context, offset, buffer, length) == 0 ? ORVIK_FONT_OK
                                                                : ORVIK_FONT_ERROR_READ;
}

/* Fills encoding, checksum and count from the header, with count last, once every check has
   passed. The entries themselves are not read, so their order is taken on trust from the data. */
static orvik_font_status check_map(orvik_font_map *map, uint32_t size) {
    unsigned char header[ORVIK_FONT_MAP_HEADER_SIZE];
    orvik_font_status status;
    uint32_t count;
    /* Must come before the header read, and also keeps the subtraction in the length check below
       from wrapping around. */
    if (size < ORVIK_FONT_MAP_HEADER_SIZE)
        return ORVIK_FONT_ERROR_TOO_SHORT;
    status = map_read(map, 0, header, sizeof header);
    if (status != ORVIK_FONT_OK)
        return status;
    if (memcmp(header, ORVIK_FONT_MAP_MAGIC, ORVIK_FONT_MAP_MAGIC_SIZE) != 0 ||
        header[ORVIK_FONT_MAP_VERSION_OFFSET] != ORVIK_FONT_MAP_VERSION)
        return ORVIK_FONT_ERROR_MAGIC;
    /* The count is stored high byte first: 00 00 1B 58 gives 0x1B58, 7000 entries. */
    count = (uint32_t)header[ORVIK_FONT_MAP_COUNT_OFFSET] << 24 |
            (uint32_t)header[ORVIK_FONT_MAP_COUNT_OFFSET + 1] << 16 |
            (uint32_t)header[ORVIK_FONT_MAP_COUNT_OFFSET + 2] << 8 |
            header[ORVIK_FONT_MAP_COUNT_OFFSET + 3];
    /* No more entries than BMP characters, so that the size below cannot overflow. */
    if (count > 0x10000UL || size - ORVIK_FONT_MAP_HEADER_SIZE != count * ORVIK_FONT_MAP_ENTRY_SIZE)
        return ORVIK_FONT_ERROR_LENGTH;
    map->encoding = header[ORVIK_FONT_MAP_ENCODING_OFFSET];
    if (!orvik_font_encoding_fits_class(ORVIK_FONT_CLASS_DOUBLE_BYTE, map->encoding))
        return ORVIK_FONT_ERROR_ENCODING;
    /* Unlike the count, the checksum is stored low byte first: 34 12 gives 0x1234. */
    map->checksum = (uint16_t)(header[ORVIK_FONT_MAP_CHECKSUM_OFFSET] |
                               (unsigned)header[ORVIK_FONT_MAP_CHECKSUM_OFFSET + 1] << 8);
    map->count = count;
    return ORVIK_FONT_OK;
}

/* A map that failed to open has no entries, so nothing is found in it. */
static orvik_font_status finish_map(orvik_font_map *map, uint32_t size) {
    const orvik_font_status status = check_map(map, size);
    if (status != ORVIK_FONT_OK)
        map->count = 0;
    return status;
}

/* The bytes are used in place, not copied, so data must outlive the map and any copy of its
   record, such as the one orvik_font_lvgl_init keeps. */
orvik_font_status orvik_font_map_open_memory(orvik_font_map *map, const void *data, size_t size) {
    if (!map)
        return ORVIK_FONT_ERROR_ARGUMENT;
    memset(map, 0, sizeof *map);
    if (!data)
        return ORVIK_FONT_ERROR_ARGUMENT;
    /* Offsets are 32-bit. Where size_t is wider, a size such as 0x100000010 would be cut to 0x10
       by the cast below, so it is refused first. */
    if ((size_t)(uint32_t)size != size)
        return ORVIK_FONT_ERROR_LENGTH;
    map->memory = (const unsigned char *)data;
    return finish_map(map, (uint32_t)size);
}

orvik_font_status orvik_font_map_open(orvik_font_map *map, orvik_font_read_fn read, void *context,
                                      uint32_t size) {
    if (!map)
        return ORVIK_FONT_ERROR_ARGUMENT;
    /* Clearing memory is what makes map_read take the callback, and a count of 0 leaves the map
       empty on the early return. */
    memset(map, 0, sizeof *map);
    if (!read)
        return ORVIK_FONT_ERROR_ARGUMENT;
    map->read = read;
    map->context = context;
    return finish_map(map, size);
}

orvik_font_status orvik_font_map_fits(const orvik_font_map *map, const orvik_font *font) {
    if (!map || !font)
        return ORVIK_FONT_ERROR_ARGUMENT;
    if (map->encoding != font->encoding)
        return ORVIK_FONT_ERROR_ENCODING;
    /* The encoding alone can't tell two files of the same encoding apart; the checksum ties the
       map to one font. */
    return map->checksum == font->checksum ? ORVIK_FONT_OK : ORVIK_FONT_ERROR_CHECKSUM;
}

/* Binary search over entries that must ascend by character. Each step is one map_read, at most 17
   for a full 65536 entries. A failed read returns its own status, distinct from a character the
   map lacks, and code stays ORVIK_FONT_NO_CODE in both cases. */
orvik_font_status orvik_font_map_find(const orvik_font_map *map, uint32_t character,
                                      uint32_t *code) {
    uint32_t low = 0, high;
    if (!map || !code)
        return ORVIK_FONT_ERROR_ARGUMENT;
    *code = ORVIK_FONT_NO_CODE;
    high = map->count;
    if (character > 0xFFFFu)
        return ORVIK_FONT_ERROR_NO_CODE;
    /* The range searched is low up to but not including high, so an empty map does no read. With 5
       entries the first probe is 2; if its character is too small, low becomes 3 and the next
       probe is 4. */
    while (low < high) {
        const uint32_t middle = low + (high - low) / 2u;
        unsigned char entry[ORVIK_FONT_MAP_ENTRY_SIZE];
        uint32_t found;
        const orvik_font_status status =
            map_read(map, ORVIK_FONT_MAP_HEADER_SIZE + middle * ORVIK_FONT_MAP_ENTRY_SIZE, entry,
                     sizeof entry);
        if (status != ORVIK_FONT_OK)
            return status;
        /* An entry is two 16-bit numbers, high byte first: the character, then the file's code. */
        found = (uint32_t)entry[0] << 8 | entry[1];
        if (found == character) {
            *code = (uint32_t)entry[2] << 8 | entry[3];
            return ORVIK_FONT_OK;
        }
        if (found < character)
            low = middle + 1u;
        else
            high = middle;
    }
    return ORVIK_FONT_ERROR_NO_CODE;
}

/* ---- 8-bit alpha ---------------------------------------------------------------------- */

void orvik_font_widen_levels(unsigned char *buffer, unsigned width, unsigned height,
                             unsigned bits_per_pixel, size_t stride) {
    const unsigned bits = bits_per_pixel, mask = (1u << bits) - 1u;
    const size_t row_bytes = (size_t)ORVIK_FONT_DEPTH_ROW_BYTES(width, bits);
    /* Pixels a byte holds, as a shift: 8 / bits. */
    const unsigned per_byte_shift = bits == 1u ? 3u : bits == 2u ? 2u : 1u;
    unsigned y = height;
    if (!ORVIK_FONT_DEPTH_IS_KNOWN(bits))
        return;
    /* Packed rows and alpha rows share the buffer, so work runs from the last pixel back to the
       first. With stride at least width, no write lands on a packed byte still to be read; going
       forwards, the first row's alpha would overwrite the rows after it. */
    while (y-- > 0) {
        const unsigned char *packed = buffer + (size_t)y * row_bytes;
        unsigned char *alpha = buffer + (size_t)y * stride;
        unsigned x = width;
        while (x-- > 0) {
            const unsigned byte = packed[x >> per_byte_shift];
            /* The leftmost pixel in the highest bits. */
            const unsigned shift = 8u - bits - (x & ((1u << per_byte_shift) - 1u)) * bits;
            /* 17 spreads levels 0 to 15 over the whole alpha range, as 15 * 17 = 255. */
            alpha[x] = (unsigned char)(ORVIK_FONT_LEVEL_OF((byte >> shift) & mask, bits) * 17u);
        }
    }
}
