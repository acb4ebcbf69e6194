// The core's reader on small inputs: the header and index checks, the problems described,
// and the glyphs read back. A file of 65,536 entries does not fit in a few kilobytes: its
// table is found cut short, as the checks must find it (the full tables are the unit tests').

#include "fontinput.h"

#include "format/fontreader.h"

#include <algorithm>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    // The sparse form stands for a 320 KiB file: this target takes the others only.
    if (size == 0 || data[0] % 2 != 0)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1), int(size - 1));
    const FontReader font(bytes);
    for (const FontProblem &problem : font.problems())
        if (describeProblem(problem).isEmpty())
            std::abort();

    // The first codes, and the last ones and one past them: a small file with a sparse index
    // may still stand for all 65,536 codes, and looking each up would only make a run slow.
    int glyphsRead = 0;
    const auto readBack = [&](int code) {
        const QImage levels = font.glyphLevels(code);
        if (levels.isNull() != !font.hasGlyph(code))
            std::abort();
        glyphsRead += levels.isNull() ? 0 : 1;
    };
    for (int code = -1; code <= std::min(font.entryCount(), 1024) && glyphsRead < 16; ++code)
        readBack(code);
    for (int code = std::max(1025, font.entryCount() - 4); code <= font.entryCount(); ++code)
        readBack(code);
    return 0;
}
