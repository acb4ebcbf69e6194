#pragma once

// A two-line mixed text and the image a display draws of it from a small UNICODE custom set
// of 12 x 12 cells (A, b and two ideographs), put together here from the reader's own bitmaps
// and advances. The composer's tests and the command line's render compare with it.

#include "format/fontreader.h"

#include <QImage>

// A space and '?' are not in the set; the carriage return is skipped.
inline QString twoLineText() {
    return QStringLiteral("Ab \u4E2D\r\n\u6587?b");
}

// Draws levels into image at (left, top), the higher level winning.
inline void pasteLevels(QImage &image, const QImage &levels, int left, int top) {
    for (int y = 0; y < levels.height(); ++y)
        for (int x = 0; x < levels.width() && left + x < image.width(); ++x) {
            uchar &pixel = image.scanLine(top + y)[left + x];
            pixel = qMax(pixel, levels.constScanLine(y)[x]);
        }
}

// The levels of twoLineText drawn from the set: each glyph at the pen, a gap of half a cell
// for each character the set lacks.
inline QImage expectedTwoLines(const FontReader &font) {
    const auto advance = [&](QChar c) { return font.entry(c.unicode()).advance; };
    const auto glyph = [&](QChar c) { return font.glyphLevels(c.unicode()); };
    const QChar a('A'), b('b'), zhong(0x4E2D), wen(0x6587);
    const int gap = 12 / 2;
    const int firstLine = advance(a) + advance(b) + gap + advance(zhong);
    const int secondLine = advance(wen) + gap + advance(b);
    QImage expected(qMax(firstLine, secondLine), 24, QImage::Format_Grayscale8);
    expected.fill(0);
    pasteLevels(expected, glyph(a), 0, 0);
    pasteLevels(expected, glyph(b), advance(a), 0);
    pasteLevels(expected, glyph(zhong), advance(a) + advance(b) + gap, 0);
    pasteLevels(expected, glyph(wen), 0, 12);
    pasteLevels(expected, glyph(b), advance(wen) + gap, 12);
    return expected;
}
