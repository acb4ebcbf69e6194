/*
 * Turns a drawn cell into bitmap bytes in two steps: packCell reduces each 16-bit pixel to a 4-bit
 * level through a lookup table, and storeAtDepth can then repack those levels at fewer bits. Sizes
 * come from the format header's macros, so both steps agree on where a row starts.
 */
#include "render/cellpacking.h"

#include "device/orvik_font.h"
#include "render/cellpixels.h"

#include <vector>

int bitmapRowBytes(int glyphWidth) {
    return int(ORVIK_FONT_ROW_BYTES(glyphWidth));
}

int bitmapLength(int glyphWidth, int glyphHeight) {
    return int(ORVIK_FONT_BITMAP_BYTES(glyphWidth, glyphHeight));
}

int paddedBitmapLength(int glyphWidth, int glyphHeight) {
    return int(ORVIK_FONT_STORED_BITMAP_BYTES(glyphWidth, glyphHeight));
}

const quint8 *rgb16NibbleTable() {
    // Built on the first call and kept for the process; C++ makes this initialisation happen once
    // even when threads race to it.
    static const std::vector<quint8> table = [] {
        std::vector<quint8> nibbles(0x10000);
        for (int pixel = 0; pixel < 0x10000; ++pixel)
            nibbles[size_t(pixel)] = quint8(rgb16Nibble(quint16(pixel)));
        return nibbles;
    }();
    return table.data();
}

namespace {

// Packs one row of a Format_RGB16 cell, `width` pixels, to out; returns the end of the row.
char *packRgb16Row(const quint16 *line, int width, char *out) {
    const quint8 *nibble = rgb16NibbleTable();
    int x = 0;
    for (; x + 1 < width; x += 2)
        *out++ = char(nibble[line[x]] << 4 | nibble[line[x + 1]]);
    // At width 5 the loop packs pixels 0 to 3, and pixel 4 gets a byte of its own here.
    if (x < width)
        *out++ = char(nibble[line[x]] << 4);
    return out;
}

} // namespace

QByteArray packCell(const QImage &cell) {
    return packCell(cell, bitmapLength(cell.width(), cell.height()));
}

QByteArray packCell(const QImage &cell, int storedLength) {
    const QImage rgb16 = cell.convertToFormat(QImage::Format_RGB16);
    const int length = bitmapLength(rgb16.width(), rgb16.height());
    // A storedLength below the bitmap's length is raised to it, since the rows are written without
    // a bounds check.
    QByteArray bytes(qMax(storedLength, length), '\0');
    char *out = bytes.data();
    for (int y = 0; y < rgb16.height(); ++y)
        out = packRgb16Row(rgb16Line(rgb16.constScanLine(y)), rgb16.width(), out);
    return bytes;
}

namespace {

int valueAtDepth(int level, int bitsPerPixel) {
    // At 2 bits, levels 1 to 5 give 1, 6 to 10 give 2 and 11 to 15 give 3.
    return bitsPerPixel == 1 ? (level > 0 ? 1 : 0) : (level + 4) / 5;
}

} // namespace

QByteArray storeAtDepth(const QByteArray &fourBit, int width, int height, int bitsPerPixel) {
    // Returned at the length it came with; no padding is added here.
    if (bitsPerPixel == 4)
        return fourBit;
    const int fromRow = bitmapRowBytes(width);
    const int toRow = int(ORVIK_FONT_DEPTH_ROW_BYTES(width, bitsPerPixel));
    QByteArray stored(int(ORVIK_FONT_DEPTH_STORED_BITMAP_BYTES(width, height, bitsPerPixel)), '\0');
    const auto *from = reinterpret_cast<const uchar *>(fourBit.constData());
    auto *to = reinterpret_cast<uchar *>(stored.data());
    const int perByte = 8 / bitsPerPixel;
    for (int y = 0; y < height; ++y) {
        const uchar *in = from + y * fromRow;
        uchar *out = to + y * toRow;
        for (int x = 0; x < width; ++x) {
            const int level = x % 2 == 0 ? in[x / 2] >> 4 : in[x / 2] & 0x0F;
            // At 2 bits, x = 5 goes to byte 1 with shift 8 - 2 * 2 = 4.
            const int shift = 8 - bitsPerPixel * (x % perByte + 1);
            // OR-ing pixels in relies on stored starting out zeroed.
            out[x / perByte] = uchar(out[x / perByte] | valueAtDepth(level, bitsPerPixel) << shift);
        }
    }
    return stored;
}
