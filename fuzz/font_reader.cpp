// The core's reader on arbitrary bytes: parse and validate, describe the problems, read
// glyphs, and compose a text with the composer.

#include "fontinput.h"

#include "format/fontreader.h"
#include "format/textcomposer.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const std::vector<uint8_t> file = fontFromInput(data, size);
    const QByteArray bytes(reinterpret_cast<const char *>(file.data()), int(file.size()));
    const FontReader font(bytes);
    for (const FontProblem &problem : font.problems())
        if (describeProblem(problem).isEmpty())
            std::abort();

    int glyphsRead = 0;
    for (int code = -1; code <= font.entryCount() && glyphsRead < 16; ++code) {
        const QImage levels = font.glyphLevels(code);
        if (levels.isNull() != !font.hasGlyph(code))
            std::abort();
        glyphsRead += levels.isNull() ? 0 : 1;
    }

    // The input's last bytes as a text, after a fixed one that reaches every kind of code.
    const int tail = int(std::min<size_t>(size, 24));
    const QString text =
        QStringLiteral("Ab 1\r\n\u4E2D\u00E9\uFF71\u3042") +
        QString::fromUtf8(reinterpret_cast<const char *>(data + size - tail), tail);
    const ComposedText composed = composeText(font, text);
    if (!composed.tooLarge())
        grayImage(composed.levels, 2);
    return 0;
}
