#pragma once

// What the display-side reader's targets do with an open font: verify it, look entries up,
// read and draw glyphs, decode the input as text, measure it and draw it. A pixel outside the
// cell or the text's box aborts. On a reliable medium every call on a valid entry must
// succeed too; on a faulty one (reads that fail, bytes that change between reads) any call may
// fail, but only with a status the reader has, and still nothing lands outside its bounds.

#include "device/orvik_font.h"

#include <cstdlib>
#include <vector>

namespace deviceexercise {

inline bool isStatus(orvik_font_status status) {
    return status >= ORVIK_FONT_OK && status <= ORVIK_FONT_ERROR_GLYPH_OFFSET;
}

inline void expect(bool reliable, orvik_font_status status, orvik_font_status wanted) {
    if (!isStatus(status) || (reliable && status != wanted))
        std::abort();
}

struct Cell {
    unsigned width = 0, height = 0;
};

inline void checkPixel(void *context, unsigned x, unsigned y, unsigned level) {
    const Cell *cell = static_cast<Cell *>(context);
    if (x >= cell->width || y >= cell->height || level > 15)
        std::abort();
}

inline void readGlyph(const orvik_font &font, const orvik_font_entry &entry, bool reliable) {
    std::vector<unsigned char> bitmap(
        ORVIK_FONT_DEPTH_BITMAP_BYTES(font.width, font.height, font.bits_per_pixel));
    expect(reliable, orvik_font_read_glyph(&font, &entry, bitmap.data(), bitmap.size()),
           ORVIK_FONT_OK);
    // A buffer one byte short is refused before anything is read, on any medium.
    if (orvik_font_read_glyph(&font, &entry, bitmap.data(), bitmap.size() - 1) !=
        ORVIK_FONT_ERROR_ARGUMENT)
        std::abort();
    uint8_t row[256];
    for (unsigned y = 0; y <= font.height; ++y) { // one row too many: it must be refused
        const orvik_font_status status = orvik_font_glyph_row(&font, &entry, y, row);
        if (y == font.height ? status != ORVIK_FONT_ERROR_ARGUMENT : !isStatus(status))
            std::abort();
        if (reliable && y < font.height && status != ORVIK_FONT_OK)
            std::abort();
        for (unsigned x = 0; status == ORVIK_FONT_OK && x < font.width; ++x)
            if (row[x] > 15)
                std::abort();
    }
    Cell cell{font.width, font.height};
    expect(reliable, orvik_font_draw_glyph(&font, &entry, checkPixel, &cell), ORVIK_FONT_OK);
}

inline void lookUp(const orvik_font &font, uint32_t code, int &glyphsRead, bool reliable) {
    orvik_font_entry entry;
    const orvik_font_status status = orvik_font_entry_of(&font, code, &entry);
    if (!isStatus(status))
        std::abort();
    if (status == ORVIK_FONT_OK && entry.kind == ORVIK_FONT_KIND_GLYPH && glyphsRead++ < 16)
        readGlyph(font, entry, reliable);
}

// The box a text may ink: on a reliable medium the one it measured (every pixel lies in it, or
// in the cell of its last glyph); on a faulty one the most its lines and characters could
// take, whatever the advances read.
struct Box {
    uint64_t width = 0, height = 0;
    bool holds(unsigned x, unsigned y, unsigned count) const {
        return count > 0 && x + uint64_t(count) <= width && y < height;
    }
};

inline void checkTextPixel(void *context, unsigned x, unsigned y, unsigned level) {
    if (level == 0 || level > 15 || !static_cast<Box *>(context)->holds(x, y, 1))
        std::abort();
}

inline void checkTextRow(void *context, unsigned x, unsigned y, const uint8_t *levels,
                         unsigned count) {
    for (unsigned i = 0; i < count; ++i)
        if (levels[i] > 15)
            std::abort();
    if (!static_cast<Box *>(context)->holds(x, y, count))
        std::abort();
}

inline Box widestBox(const orvik_font &font, const uint8_t *text, size_t length) {
    uint64_t lines = 1;
    for (size_t i = 0; i < length; ++i)
        lines += text[i] == '\n' ? 1 : 0;
    return {uint64_t(length) * 255 + font.width, lines * font.height};
}

inline void drawText(const orvik_font &font, const uint8_t *text, size_t length, bool reliable) {
    orvik_font_text_size size;
    const orvik_font_status measured = orvik_font_text_width(&font, text, length, &size);
    if (!isStatus(measured))
        std::abort();
    if (measured != ORVIK_FONT_OK)
        return;
    Box box = reliable ? Box{uint64_t(size.width) + font.width, uint64_t(size.lines) * font.height}
                       : widestBox(font, text, length);
    std::vector<unsigned char> glyph(
        ORVIK_FONT_DEPTH_BITMAP_BYTES(font.width, font.height, font.bits_per_pixel));
    orvik_font_target target{};
    target.pixel = checkTextPixel;
    target.context = &box;
    expect(reliable, orvik_font_draw_text(&font, text, length, 0, 0, &target), ORVIK_FONT_OK);
    target.row = checkTextRow;
    target.glyph = glyph.data();
    target.glyph_size = glyph.size();
    expect(reliable, orvik_font_draw_text(&font, text, length, 0, 0, &target), ORVIK_FONT_OK);
}

// Checksums of large files add only time: the reads are the same in a small one.
constexpr uint32_t kLargestVerified = 16384;
// Drawing reads the glyphs decoding met; a short text holds the cases.
constexpr size_t kLongestTextDrawn = 256;

inline void exercise(const orvik_font &font, const uint8_t *text, size_t length, bool reliable) {
    if (font.size <= kLargestVerified && !isStatus(orvik_font_verify(&font)))
        std::abort();
    int glyphsRead = 0;
    for (uint32_t code = 0; code < 512; ++code)
        lookUp(font, code, glyphsRead, reliable);
    lookUp(font, 0xFFFFFFFFu, glyphsRead, reliable);
    size_t position = 0;
    while (position < length) {
        const size_t before = position;
        uint32_t code, character;
        if (!isStatus(orvik_font_next_code(&font, text, length, &position, &code, &character)))
            std::abort();
        if (position <= before || position > length)
            std::abort();
        if (code != ORVIK_FONT_NO_CODE)
            lookUp(font, code, glyphsRead, reliable);
    }
    if (length <= kLongestTextDrawn)
        drawText(font, text, length, reliable);
}

} // namespace deviceexercise
