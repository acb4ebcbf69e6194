#pragma once

#include <QByteArray>
#include <QImage>

// Bytes of one bitmap row, of one bitmap, and of one bitmap as stored (even length), as the
// format header defines them.
int bitmapRowBytes(int glyphWidth);
int bitmapLength(int glyphWidth, int glyphHeight);
int paddedBitmapLength(int glyphWidth, int glyphHeight);

// A cell at 4 bits of luminance per pixel: rows top to bottom, bitmapRowBytes per row, the
// left pixel of each pair in the high nibble; the pixel beyond an odd width reads 0.
// A cell in another format than Format_RGB16 is converted to it first, as drawing would
// have stored it.
QByteArray packCell(const QImage &cell);

// packCell into an array of storedLength bytes (at least the bitmap's length); the bytes
// behind the bitmap are zero.
QByteArray packCell(const QImage &cell, int storedLength);

// A 4-bit bitmap of a width x height cell (at least bitmapLength bytes) stored at 1, 2 or 4
// bits per pixel: rows of ceil(width * bits / 8) bytes, the leftmost pixel in the highest
// bits, padded with zeros to an even length. A level L is stored as L > 0 at 1 bit (a drawing
// without antialiasing has only 0 and 15) and as ceil(L / 5) at 2 bits, so that every pixel
// with ink keeps some and the ink's box, the advance and the fit stay those of the 4-bit cell.
QByteArray storeAtDepth(const QByteArray &fourBit, int width, int height, int bitsPerPixel);
