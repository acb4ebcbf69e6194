// The display-side reader on arbitrary bytes: opened from memory and through the read
// callback, then exercised (see deviceexercise.h). Anything read outside the file aborts.

#include "deviceexercise.h"
#include "fontinput.h"

#include <cstdlib>
#include <vector>

namespace {

// The reader must check every range before it asks, and never ask for nothing.
int readInput(void *context, uint32_t offset, void *buffer, size_t length) {
    const FontInput &input = *static_cast<const FontInput *>(context);
    if (length == 0 || offset > input.size() || length > input.size() - offset)
        std::abort();
    input.read(offset, static_cast<uint8_t *>(buffer), length);
    return 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const FontInput input = fontFromInput(data, size);
    if (!input.sparse) {
        // An exact-size copy, so that the sanitizer sees any read past the end.
        const std::vector<uint8_t> exact(input.file);
        orvik_font font;
        // A font that failed to open is exercised too: it must stay harmless.
        orvik_font_open_memory(&font, exact.data(), exact.size());
        deviceexercise::exercise(font, data, size, true);
    }
    orvik_font streamed;
    orvik_font_open(&streamed, readInput, const_cast<FontInput *>(&input), input.size());
    deviceexercise::exercise(streamed, data, size, true);
    return 0;
}
