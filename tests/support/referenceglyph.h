#pragma once

// A glyph as a font file stores it, drawn with plain QPainter calls: what a file's bytes are
// held to.

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QString>

struct StoredGlyph {
    QByteArray bytes;
    int advance = 0;
    bool operator==(const StoredGlyph &other) const {
        return bytes == other.bytes && advance == other.advance;
    }
};

// drawText at the cell's top left at 96 dpi, the first and last columns with ink, drawText
// again moved left to the first, 4-bit luminance.
inline StoredGlyph referenceGlyph(const QFont &font, int width, int height, int unit) {
    QImage cell(width, height, QImage::Format_RGB16);
    cell.setDotsPerMeterX(3780); // 96 dpi
    cell.setDotsPerMeterY(3780);
    const auto draw = [&](int left) {
        cell.fill(0xFF000000);
        QPainter painter(&cell);
        painter.setPen(Qt::white);
        painter.setFont(font);
        painter.drawText(QRectF(-left, 0, width + left, height), QString(QChar(unit)),
                         QTextOption());
    };
    const auto hasInk = [&](int x) {
        for (int y = 0; y < height; ++y) {
            if (cell.pixel(x, y) != 0xFF000000)
                return true;
        }
        return false;
    };
    draw(0);
    int left = 0;
    while (left < width && !hasInk(left))
        ++left;
    int right = width - 1;
    while (right >= 0 && !hasInk(right))
        --right;
    if (left == width)
        left = 0, right = width;
    draw(left);
    StoredGlyph glyph;
    glyph.advance = unit == ' ' ? height / 2 : right - left + 1;
    const auto nibble = [&](int x, int y) {
        const QColor colour = x < width ? cell.pixelColor(x, y) : QColor(0, 0, 0);
        const double sum = 0.299 * colour.red() + 0.587 * colour.green() + 0.114 * colour.blue();
        return int(float(sum)) >> 4;
    };
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; x += 2)
            glyph.bytes.append(char(nibble(x, y) << 4 | nibble(x + 1, y)));
    }
    if (glyph.bytes.size() % 2)
        glyph.bytes.append('\0');
    return glyph;
}
