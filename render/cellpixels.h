#pragma once

#include <QtGlobal>

// Reading a Format_RGB16 cell straight from its scan lines, with the values QImage::pixel
// and QImage::pixelColor report for it: per-pixel calls are far too slow for a build that
// packs tens of thousands of cells.

// The cell's background, and the only pixel value that is not ink.
constexpr quint16 kBlankRgb16 = 0x0000;

struct Rgb8 {
    int red;
    int green;
    int blue;
};

// The 8-bit channels of a 5-6-5 pixel: each field's top bits repeated into the bits below,
// so that pure white reads 255, 255, 255.
constexpr Rgb8 rgb16Channels(quint16 pixel) {
    const int red5 = (pixel >> 11) & 0x1F;
    const int green6 = (pixel >> 5) & 0x3F;
    const int blue5 = pixel & 0x1F;
    return {(red5 << 3) | (red5 >> 2), (green6 << 2) | (green6 >> 4), (blue5 << 3) | (blue5 >> 2)};
}

// Luminance in 16 levels. The double sum is rounded to single precision before it is
// truncated: the grey (16, 16, 16) sums to just under 16 in double precision and must read 1.
inline int luminanceNibble(int red, int green, int blue) {
    const double sum = 0.299 * red + 0.587 * green + 0.114 * blue;
    return int(float(sum)) >> 4;
}

inline int rgb16Nibble(quint16 pixel) {
    if (pixel == kBlankRgb16)
        return 0;
    const Rgb8 rgb = rgb16Channels(pixel);
    return luminanceNibble(rgb.red, rgb.green, rgb.blue);
}

// rgb16Nibble of every 5-6-5 value, computed once: packing looks each pixel up in it.
const quint8 *rgb16NibbleTable();

inline const quint16 *rgb16Line(const uchar *scanLine) {
    return reinterpret_cast<const quint16 *>(scanLine);
}
