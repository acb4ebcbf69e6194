#pragma once

#include "format/fontreader.h"

#include <QImage>
#include <QList>
#include <QString>
#include <functional>

// The most pixels a composed or scaled image may have (64 MB as 8-bit grey).
constexpr qint64 kLargestComposedPixels = qint64(1) << 26;

// A text as a display draws it from a font file.
struct ComposedText {
    // Format_Grayscale8, one level 0-15 a pixel; null when it would be too large.
    QImage levels;
    // The characters drawn as gaps because the file has no glyph or space for them: each
    // once, in the order they first appear (Unicode scalar values).
    QList<uint> missing;
    bool tooLarge() const { return levels.isNull(); }
};

// The code of a character in the file, or -1 when it has none. UNICODE: the character when
// it lies in the BMP (a surrogate is not a character); ASCII: the character below 0x80;
// GB2312, GBK, SJIS: lead * 256 + trail of its two bytes in that encoding, and for a
// character of one byte b, b when the entry of b is not of kind 0 (the code spaces keep
// ASCII there), else b * 256 (where custom sets keep it).
int codeOfCharacter(const FontReader &font, uint character);

// The same rule for a table that is not a file yet: kindOf gives the kind of a code's entry.
using EntryKindOf = std::function<int(int code)>;
int codeOfCharacter(int encodingId, uint character, const EntryKindOf &kindOf);

// Composes text line by line: a line feed starts a new line one cell lower and a carriage
// return is skipped; a kind-15 entry draws its cell with column 0 at the pen, where the
// higher of two levels wins, and moves the pen by its advance; a space entry moves it by its
// advance; anything else moves it by half the cell's width and is missing. The image is as
// wide as the widest line (at least 1 pixel) and the lines times the cell's height tall, and
// has at most largestPixels pixels (a smaller bound keeps a fuzzer's runs quick).
ComposedText composeText(const FontReader &font, const QString &text,
                         qint64 largestPixels = kLargestComposedPixels);

// Levels as white ink on black (grey = level * 17), every pixel repeated scale times each
// way; null when scale is below 1 or the result would be too large.
QImage grayImage(const QImage &levels, int scale = 1);
