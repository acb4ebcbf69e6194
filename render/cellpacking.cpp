#include "render/cellpacking.h"

#include "render/cellpixels.h"

int bitmapRowBytes(int glyphWidth) {
    return (glyphWidth + 1) / 2;
}

int bitmapLength(int glyphWidth, int glyphHeight) {
    return bitmapRowBytes(glyphWidth) * glyphHeight;
}

int paddedBitmapLength(int glyphWidth, int glyphHeight) {
    const int length = bitmapLength(glyphWidth, glyphHeight);
    return length + length % 2;
}

namespace {

char *packRow(const quint16 *line, int width, char *out) {
    int x = 0;
    for (; x + 1 < width; x += 2)
        *out++ = char(rgb16Nibble(line[x]) << 4 | rgb16Nibble(line[x + 1]));
    if (x < width)
        *out++ = char(rgb16Nibble(line[x]) << 4);
    return out;
}

} // namespace

QByteArray packCell(const QImage &cell) {
    return packCell(cell, bitmapLength(cell.width(), cell.height()));
}

QByteArray packCell(const QImage &cell, int storedLength) {
    const QImage rgb16 = cell.convertToFormat(QImage::Format_RGB16);
    const int length = bitmapLength(rgb16.width(), rgb16.height());
    QByteArray bytes(qMax(storedLength, length), '\0');
    char *out = bytes.data();
    for (int y = 0; y < rgb16.height(); ++y)
        out = packRow(rgb16Line(rgb16.constScanLine(y)), rgb16.width(), out);
    return bytes;
}
