// The display-side reader on arbitrary bytes: open from memory and through the read
// callback, verify, look entries up, read and draw glyphs, and decode the input as text.
// Anything read outside the file, or a pixel outside the cell, aborts.

#include "fontinput.h"

#include "device/orvik_font.h"

#include <cstdlib>
#include <cstring>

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

// Checksums of large files add only time: the reads are the same in a small one.
constexpr uint32_t kLargestVerified = 16384;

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
        uint32_t character;
        const uint32_t code = orvik_font_next_code(&font, text, length, &position, &character);
        if (position <= before || position > length)
            std::abort();
        if (code != ORVIK_FONT_NO_CODE)
            lookUp(font, code, glyphsRead);
    }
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
