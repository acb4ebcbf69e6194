#pragma once

// Font files from fuzzer inputs. A file of 65,536 entries is over 320 KB, too large for a
// fuzzer to grow byte by byte, so an input can also describe one sparsely; such a file is
// read through the callback from its description, never made whole.

#include "device/orvik_font.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

// The first byte chooses the form. Even: the rest is the file as it is. Odd: the next 256
// bytes are the header (missing bytes are zero), then a count n and n records of 7 bytes
// (code high byte, code low byte, the entry's 5 bytes) placed into an otherwise zero
// 65,536-entry table, and whatever follows is the glyph data.
struct FontInput {
    bool sparse = false;
    std::vector<uint8_t> file;                // the file as it is (even form)
    uint8_t header[ORVIK_FONT_HEADER_SIZE]{}; // the sparse form's parts
    std::vector<uint8_t> entries;             // 65,536 x 5 would be the table: records kept instead
    std::vector<uint16_t> codes;              // the code of each record, in the input's order
    std::vector<uint8_t> data;                // after the table

    static constexpr uint32_t kTableEnd = ORVIK_FONT_DOUBLE_BYTE_DATA_START;

    uint32_t size() const {
        return sparse ? uint32_t(kTableEnd + data.size()) : uint32_t(file.size());
    }

    // The file's bytes [offset, offset + length), which must lie inside it.
    void read(uint32_t offset, uint8_t *out, size_t length) const {
        if (!sparse) {
            std::memcpy(out, file.data() + offset, length);
            return;
        }
        for (size_t i = 0; i < length; ++i)
            out[i] = byteAt(offset + uint32_t(i));
    }

    uint8_t byteAt(uint32_t at) const {
        if (at < ORVIK_FONT_HEADER_SIZE)
            return header[at];
        if (at >= kTableEnd)
            return data[at - kTableEnd];
        const uint32_t code = (at - ORVIK_FONT_INDEX_START) / ORVIK_FONT_ENTRY_SIZE;
        const uint32_t within = (at - ORVIK_FONT_INDEX_START) % ORVIK_FONT_ENTRY_SIZE;
        // A later record of the same code wins, as placing them one after another would.
        for (size_t i = codes.size(); i-- > 0;)
            if (codes[i] == code)
                return entries[i * ORVIK_FONT_ENTRY_SIZE + within];
        return 0;
    }
};

inline FontInput fontFromInput(const uint8_t *data, size_t size) {
    FontInput input;
    if (size == 0)
        return input;
    if (data[0] % 2 == 0) {
        input.file.assign(data + 1, data + size);
        return input;
    }
    input.sparse = true;
    size_t at = 1;
    for (size_t i = 0; i < ORVIK_FONT_HEADER_SIZE && at < size; ++i)
        input.header[i] = data[at++];
    const size_t records = at < size ? data[at++] : 0;
    constexpr size_t kRecordSize = 2 + ORVIK_FONT_ENTRY_SIZE;
    for (size_t i = 0; i < records && at + kRecordSize <= size; ++i, at += kRecordSize) {
        input.codes.push_back(uint16_t(data[at] << 8 | data[at + 1]));
        input.entries.insert(input.entries.end(), data + at + 2, data + at + kRecordSize);
    }
    if (at < size)
        input.data.assign(data + at, data + size);
    return input;
}
