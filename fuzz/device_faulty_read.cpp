// The display-side reader through a faulty read callback: a medium whose reads fail, or
// return other bytes than the last time, at points the input chooses. The reader must keep
// every request inside the file and within its largest size, return only its own statuses,
// and draw nothing outside its bounds (see deviceexercise.h).

#include "deviceexercise.h"
#include "fontinput.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// The input's first byte n: the next n bytes say what each read does in turn (then every read
// succeeds); the rest is the font, as fontFromInput reads it.
struct FaultyMedium {
    const FontInput *input;
    const uint8_t *plan;
    size_t planLength;
    size_t reads = 0;
    size_t largestRequest;
};

int readFaultily(void *context, uint32_t offset, void *buffer, size_t length) {
    FaultyMedium &medium = *static_cast<FaultyMedium *>(context);
    const FontInput &input = *medium.input;
    if (length == 0 || length > medium.largestRequest || offset > input.size() ||
        length > input.size() - offset)
        std::abort();
    auto *bytes = static_cast<uint8_t *>(buffer);
    const uint8_t step = medium.reads < medium.planLength ? medium.plan[medium.reads] : 0xFF;
    ++medium.reads;
    switch (step % 4) {
    case 0: // fails, leaving what it wrote half-way in the buffer
        std::memset(bytes, step, std::min<size_t>(length, 7));
        return -1;
    case 1: // succeeds with bytes that changed since the last read
        input.read(offset, bytes, length);
        for (size_t i = 0; i < length; ++i)
            bytes[i] = uint8_t(bytes[i] ^ (step >> 2) ^ uint8_t(i * 37));
        return 0;
    default:
        input.read(offset, bytes, length);
        return 0;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size == 0)
        return 0;
    const size_t planLength = std::min<size_t>(data[0], size - 1);
    const uint8_t *rest = data + 1 + planLength;
    const size_t restSize = size - 1 - planLength;
    const FontInput input = fontFromInput(rest, restSize);
    // The largest requests the reader may make: the header's fields or a chunk, and once the
    // cell is known one glyph's bitmap.
    FaultyMedium medium{&input, data + 1, planLength, 0,
                        std::max<size_t>(27, ORVIK_FONT_CHUNK_SIZE)};
    orvik_font font;
    const orvik_font_status opened = orvik_font_open(&font, readFaultily, &medium, input.size());
    if (!deviceexercise::isStatus(opened))
        std::abort();
    medium.largestRequest = std::max<size_t>(
        medium.largestRequest,
        ORVIK_FONT_DEPTH_BITMAP_BYTES(font.width, font.height, font.bits_per_pixel));
    deviceexercise::exercise(font, rest, restSize, false);
    return 0;
}
