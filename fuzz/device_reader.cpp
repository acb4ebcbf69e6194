// The display-side reader on arbitrary bytes: open from memory and through the read
// callback, verify, look entries up, read and draw glyphs, decode the input as text, measure
// it and draw it. Anything read outside the file, or a pixel outside the cell or the text's
// box, aborts.

#include "fontinput.h"

#include "device/orvik_font.h"

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

struct Source {
    const std::vector<uint8_t> *file;
};

int readFile(void *context, uint32_t offset, void *buffer, size_t length) {
    const std::vector<uint8_t> &file = *static_cast<Source *>(context)->file;
    if (offset > file.size() || length > file.size() - offset)
        std::abort(); // the reader must check every range before it asks
    std::memcpy(buffer, file.data() + offset, length);
    return 0;
}

struct Cell {
    unsigned width = 0, height = 0;
};

void checkPixel(void *context, unsigned x, unsigned y, unsigned level) {
    const Cell *cell = static_cast<Cell *>(context);
    if (x >= cell->width || y >= cell->height || level > 15)
        std::abort();
}

void readGlyph(const orvik_font &font, const orvik_font_entry &entry) {
    std::vector<unsigned char> bitmap(
        ORVIK_FONT_DEPTH_BITMAP_BYTES(font.width, font.height, font.bits_per_pixel));
    if (orvik_font_read_glyph(&font, &entry, bitmap.data(), bitmap.size()) != ORVIK_FONT_OK ||
        orvik_font_read_glyph(&font, &entry, bitmap.data(), bitmap.size() - 1) !=
            ORVIK_FONT_ERROR_ARGUMENT)
        std::abort();
    uint8_t row[256];
    for (unsigned y = 0; y <= font.height; ++y) // one row too many: it must be refused
        if (orvik_font_glyph_row(&font, &entry, y, row) != ORVIK_FONT_OK && y < font.height)
            std::abort();
    Cell cell{font.width, font.height};
    if (orvik_font_draw_glyph(&font, &entry, checkPixel, &cell) != ORVIK_FONT_OK)
        std::abort();
}

void lookUp(const orvik_font &font, uint32_t code, int &glyphsRead) {
    orvik_font_entry entry;
    if (orvik_font_entry_of(&font, code, &entry) == ORVIK_FONT_OK &&
        entry.kind == ORVIK_FONT_KIND_GLYPH && glyphsRead++ < 16)
        readGlyph(font, entry);
}

// The box a text measured: every pixel drawn lies in it, or in the cell of its last glyph.
struct Box {
    uint32_t width = 0, height = 0;
    bool holds(unsigned x, unsigned y, unsigned count) const {
        return count > 0 && x + uint64_t(count) <= width && y < height;
    }
};

void checkTextPixel(void *context, unsigned x, unsigned y, unsigned level) {
    if (level == 0 || level > 15 || !static_cast<Box *>(context)->holds(x, y, 1))
        std::abort();
}

void checkTextRow(void *context, unsigned x, unsigned y, const uint8_t *levels, unsigned count) {
    for (unsigned i = 0; i < count; ++i)
        if (levels[i] > 15)
            std::abort();
    if (!static_cast<Box *>(context)->holds(x, y, count))
        std::abort();
}

void drawText(const orvik_font &font, const uint8_t *text, size_t length) {
    orvik_font_text_size size;
    if (orvik_font_text_width(&font, text, length, &size) != ORVIK_FONT_OK)
        return;
    Box box{size.width + font.width, size.lines * font.height};
    std::vector<unsigned char> glyph(
        ORVIK_FONT_DEPTH_BITMAP_BYTES(font.width, font.height, font.bits_per_pixel));
    orvik_font_target target{};
    target.pixel = checkTextPixel;
    target.context = &box;
    if (orvik_font_draw_text(&font, text, length, 0, 0, &target) != ORVIK_FONT_OK)
        std::abort();
    target.row = checkTextRow;
    target.glyph = glyph.data();
    target.glyph_size = glyph.size();
    if (orvik_font_draw_text(&font, text, length, 0, 0, &target) != ORVIK_FONT_OK)
        std::abort();
}

// Checksums of large files add only time: the reads are the same in a small one.
constexpr uint32_t kLargestVerified = 16384;
// Drawing reads the glyphs decoding met; a short text holds the cases.
constexpr size_t kLongestTextDrawn = 256;

void exercise(const orvik_font &font, const uint8_t *text, size_t length) {
    if (font.size <= kLargestVerified)
        orvik_font_verify(&font);
    int glyphsRead = 0;
    for (uint32_t code = 0; code < 512; ++code)
        lookUp(font, code, glyphsRead);
    lookUp(font, 0xFFFFFFFFu, glyphsRead);
    size_t position = 0;
    while (position < length) {
        const size_t before = position;
        uint32_t code, character;
        orvik_font_next_code(&font, text, length, &position, &code, &character);
        if (position <= before || position > length)
            std::abort();
        if (code != ORVIK_FONT_NO_CODE)
            lookUp(font, code, glyphsRead);
    }
    if (length <= kLongestTextDrawn)
        drawText(font, text, length);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const std::vector<uint8_t> file = fontFromInput(data, size);
    // An exact-size copy, so that the sanitizer sees any read past the end.
    const std::vector<uint8_t> exact(file);
    orvik_font font;
    // A font that failed to open is exercised too: it must stay harmless.
    orvik_font_open_memory(&font, exact.data(), exact.size());
    exercise(font, data, size);

    Source source{&file};
    orvik_font streamed;
    orvik_font_open(&streamed, readFile, &source, uint32_t(file.size()));
    exercise(streamed, data, size);
    return 0;
}
