// The composer on small fonts and texts, against the display-side reader: for any ASCII file
// the input describes and any text, the image is refused or made within its bound, and when
// made it is the display's drawing pixel for pixel. The bound is small here, so that every run
// is quick; the sizes and positions that reach it are those of any bound.

#include "device/orvik_font.h"
#include "format/crc16.h"
#include "format/fontreader.h"
#include "format/textcomposer.h"

#include <QtEndian>
#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

constexpr qint64 kLargestPixels = qint64(1) << 14;
constexpr size_t kLongestText = 4096;

// Bytes 0 and 1: the cell; byte 2: n, then n entries of 3 bytes (code, kind, advance), their
// bitmaps in the bytes that follow (zeros once they run out); the rest is the text, each byte
// a character below 0x80. Returns the file and moves at past what it used.
QByteArray asciiFile(const uint8_t *data, size_t size, size_t &at) {
    const auto next = [&] { return at < size ? data[at++] : uint8_t(0); };
    const int width = 1 + next() % 40;
    const int height = 1 + next() % 40;
    const int entries = next() % 64;
    const int bitmapSize = FontFormat::storedBitmapBytes(width, height);
    QByteArray file(ORVIK_FONT_HEADER_SIZE + ORVIK_FONT_ENTRY_SIZE * 256, '\0');
    int glyphs = 0;
    std::vector<int> glyphCodes;
    for (int i = 0; i < entries; ++i) {
        const int code = next();
        const int kind = next() % 16;
        const int advance = next();
        auto *entry = reinterpret_cast<uchar *>(file.data()) + ORVIK_FONT_INDEX_START +
                      ORVIK_FONT_ENTRY_SIZE * code;
        const quint32 offset = kind == 15 ? quint32(file.size() + glyphs * bitmapSize) : 0;
        entry[0] = uchar(advance);
        qToBigEndian<quint32>(offset, entry + 1);
        entry[1] = uchar(kind << 4 | (offset >> 24 & 0x0F));
        glyphs += kind == 15 ? 1 : 0;
    }
    for (int i = 0; i < glyphs * bitmapSize; ++i)
        file += char(next());
    auto *header = reinterpret_cast<uchar *>(file.data());
    std::copy_n("KVRN_2", 6, header);
    for (const auto &field :
         {std::pair<int, int>{12, 1}, {17, 128}, {19, 4}, {20, width}, {21, height}, {22, 1}})
        header[field.first] = uchar(field.second);
    qToBigEndian<quint16>(quint16(glyphs), header + 13);
    qToBigEndian<quint32>(quint32(file.size() - 8), header + 8);
    const quint16 checksum = crc16(file, 8);
    header[6] = uchar(checksum & 0xFF);
    header[7] = uchar(checksum >> 8);
    return file;
}

struct Canvas {
    int width;
    int height;
    std::vector<uint8_t> levels;
};

void paint(void *context, unsigned x, unsigned y, unsigned level) {
    Canvas &canvas = *static_cast<Canvas *>(context);
    // The composer clips a glyph at the image's right edge; so does this canvas.
    if (x < unsigned(canvas.width) && y < unsigned(canvas.height)) {
        uint8_t &pixel = canvas.levels[size_t(y) * size_t(canvas.width) + x];
        pixel = std::max<uint8_t>(pixel, uint8_t(level));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    size_t at = 0;
    const QByteArray file = asciiFile(data, size, at);
    QByteArray text;
    for (; at < size && size_t(text.size()) < kLongestText; ++at)
        text += char(data[at] & 0x7F);
    const FontReader font(file);
    const ComposedText composed =
        composeText(font, QString::fromLatin1(text.constData(), text.size()), kLargestPixels);
    if (composed.tooLarge())
        return 0;
    const QImage &levels = composed.levels;
    if (qint64(levels.width()) * levels.height() > kLargestPixels ||
        levels.format() != QImage::Format_Grayscale8)
        std::abort();

    orvik_font device;
    if (orvik_font_open_memory(&device, file.constData(), size_t(file.size())) != ORVIK_FONT_OK)
        return 0;
    orvik_font_text_size measured;
    const auto *bytes = reinterpret_cast<const unsigned char *>(text.constData());
    if (orvik_font_text_width(&device, bytes, size_t(text.size()), &measured) != ORVIK_FONT_OK ||
        levels.width() != int(std::max<uint32_t>(measured.width, 1)) ||
        levels.height() != int(measured.lines * device.height))
        std::abort();
    Canvas canvas{levels.width(), levels.height(),
                  std::vector<uint8_t>(size_t(levels.width()) * size_t(levels.height()), 0)};
    orvik_font_target target{};
    target.pixel = paint;
    target.context = &canvas;
    if (orvik_font_draw_text(&device, bytes, size_t(text.size()), 0, 0, &target) != ORVIK_FONT_OK)
        std::abort();
    for (int y = 0; y < levels.height(); ++y)
        for (int x = 0; x < levels.width(); ++x)
            if (levels.constScanLine(y)[x] != canvas.levels[size_t(y) * size_t(canvas.width) + x])
                std::abort();
    grayImage(levels, 1 + int(size % 2));
    return 0;
}
