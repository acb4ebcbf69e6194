#pragma once

// Font files from fuzzer inputs. A file of 65,536 entries is over 320 KB, too large for a
// fuzzer to grow byte by byte, so an input can also describe one sparsely.

#include "device/orvik_font.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// The first byte chooses the form. Even: the rest is the file as it is. Odd: the next 256
// bytes are the header (missing bytes are zero), then a count n and n records of 7 bytes
// (code high byte, code low byte, the entry's 5 bytes) placed into an otherwise zero
// 65,536-entry table, and whatever follows is the glyph data.
inline std::vector<uint8_t> fontFromInput(const uint8_t *data, size_t size) {
    if (size == 0)
        return {};
    if (data[0] % 2 == 0)
        return std::vector<uint8_t>(data + 1, data + size);

    const size_t tableEnd = ORVIK_FONT_DOUBLE_BYTE_DATA_START;
    std::vector<uint8_t> file(tableEnd, 0);
    size_t at = 1;
    for (size_t i = 0; i < ORVIK_FONT_HEADER_SIZE && at < size; ++i)
        file[i] = data[at++];
    const size_t records = at < size ? data[at++] : 0;
    constexpr size_t kRecordSize = 2 + ORVIK_FONT_ENTRY_SIZE;
    for (size_t i = 0; i < records && at + kRecordSize <= size; ++i, at += kRecordSize) {
        const size_t code = size_t(data[at]) << 8 | data[at + 1];
        for (size_t j = 0; j < ORVIK_FONT_ENTRY_SIZE; ++j)
            file[ORVIK_FONT_INDEX_START + ORVIK_FONT_ENTRY_SIZE * code + j] = data[at + 2 + j];
    }
    if (at < size)
        file.insert(file.end(), data + at, data + size);
    return file;
}
