/*
 * Turns text into an image of grey levels with the glyphs of a font file. composeText maps each
 * code point through stepFor to a pen step, adds up the steps to size the image, then copies the
 * glyphs in. grayImage is a separate later stage that spreads those levels over 8-bit grey and
 * enlarges them. Nothing is kept between calls.
 */
#include "format/textcomposer.h"

#include "format/encodings.h"
#include "text/codeconversion.h"

#include <QHash>
#include <QVector>
#include <algorithm>

namespace {

constexpr uint kLineFeed = '\n';
constexpr uint kCarriageReturn = '\r';
constexpr int kGrayPerLevel = 255 / 15;

int doubleByteCode(int encodingId, uint character, const EntryKindOf &kindOf) {
    const QByteArray bytes = characterBytes(character, codecNameFor(encodingId));
    if (bytes.size() == 1) {
        // For byte 0x41 the code is 0x41 when that entry is in use, else 0x4100. quint8 keeps
        // bytes from 0x80 up from turning negative.
        const int byte = quint8(bytes.at(0));
        return kindOf(byte) != NoEntry ? byte : byte * 256;
    }
    if (bytes.size() == 2)
        return quint8(bytes.at(0)) * 256 + quint8(bytes.at(1));
    return -1;
}

// What the pen does at one character.
struct Step {
    int code = -1; // drawn when it has a glyph
    int advance = 0;
    bool missing = false;
};

Step stepFor(const FontReader &font, uint character) {
    Step step;
    const int code = codeOfCharacter(font, character);
    // Also called with code -1, so the entry is used only after code >= 0 has been tested.
    const IndexEntry entry = font.entry(code);
    if (code >= 0 && font.hasGlyph(code)) {
        step.code = code;
        step.advance = entry.advance;
    } else if (code >= 0 && entry.kind == SpaceEntry) {
        // The code stays -1, which makes composeText move the pen without drawing.
        step.advance = entry.advance;
    } else {
        step.advance = font.header().glyphWidth / 2;
        step.missing = true;
    }
    return step;
}

// The higher level wins; what falls beyond the image's right edge is clipped.
void drawGlyph(QImage &image, const QImage &glyph, int left, int top) {
    // With 20 pixels of image and left at 14, only 6 columns of an 8-wide glyph are copied; at the
    // right edge none are.
    const int width = std::min(glyph.width(), image.width() - left);
    for (int y = 0; y < glyph.height() && top + y < image.height(); ++y) {
        const uchar *from = glyph.constScanLine(y);
        uchar *to = image.scanLine(top + y) + left;
        for (int x = 0; x < width; ++x)
            to[x] = std::max(to[x], from[x]);
    }
}

} // namespace

int codeOfCharacter(const FontReader &font, uint character) {
    return codeOfCharacter(font.header().encodingId, character,
                           [&font](int code) { return font.entry(code).kind; });
}

int codeOfCharacter(int encodingId, uint character, const EntryKindOf &kindOf) {
    switch (encodingId) {
    case UnicodeEncoding:
        // U+4E2D gives 0x4E2D; U+1F600 lies above the BMP and gives -1.
        return character <= 0xFFFF && !QChar::isSurrogate(character) ? int(character) : -1;
    case AsciiEncoding:
        return character < 0x80 ? int(character) : -1;
    case Gb2312Encoding:
    case GbkEncoding:
    case ShiftJisEncoding:
        return doubleByteCode(encodingId, character, kindOf);
    default:
        return -1;
    }
}

// Empty text still makes one line, so its image is 1 pixel wide and one cell high.
ComposedText composeText(const FontReader &font, const QString &text) {
    // Each distinct character is looked up once; lines are measured before drawing.
    QVector<QVector<Step>> lines(1);
    QHash<uint, Step> steps;
    ComposedText result;
    for (const uint character : text.toUcs4()) {
        if (character == kLineFeed) {
            lines.append(QVector<Step>());
            continue;
        }
        if (character == kCarriageReturn)
            continue;
        auto known = steps.constFind(character);
        // Only the first meeting reaches stepFor, which is what keeps the missing list free of
        // repeats.
        if (known == steps.constEnd()) {
            known = steps.insert(character, stepFor(font, character));
            if (known->missing)
                result.missing.append(character);
        }
        lines.last().append(*known);
    }

    // Summed in 64 bits, so a long line is measured correctly before the size limit is applied.
    qint64 width = 1;
    for (const QVector<Step> &line : lines) {
        qint64 pen = 0;
        for (const Step &step : line)
            pen += step.advance;
        width = std::max(width, pen);
    }
    // A height of 0 counts as 1, because a zero-height QImage is null and would read as too large.
    const qint64 cellHeight = std::max(font.header().glyphHeight, 1);
    const qint64 height = lines.size() * cellHeight;
    // The missing list is already complete here, so it is returned even without an image. Past
    // this test both sides fit an int.
    if (width * height > kLargestComposedPixels)
        return result;

    result.levels = QImage(int(width), int(height), QImage::Format_Grayscale8);
    // A new QImage is uninitialised, and drawGlyph takes the maximum with what is already there.
    result.levels.fill(0);
    QHash<int, QImage> glyphs;
    for (int row = 0; row < lines.size(); ++row) {
        int pen = 0;
        for (const Step &step : lines.at(row)) {
            if (step.code >= 0) {
                auto glyph = glyphs.constFind(step.code);
                if (glyph == glyphs.constEnd())
                    glyph = glyphs.insert(step.code, font.glyphLevels(step.code));
                drawGlyph(result.levels, *glyph, pen, row * int(cellHeight));
            }
            pen += step.advance;
        }
    }
    return result;
}

QImage grayImage(const QImage &levels, int scale) {
    // The first test bounds scale, so the second cannot overflow.
    if (levels.isNull() || scale < 1 || qint64(scale) * scale > kLargestComposedPixels ||
        qint64(levels.width()) * levels.height() * scale * scale > kLargestComposedPixels)
        return QImage();
    QImage gray(levels.width() * scale, levels.height() * scale, QImage::Format_Grayscale8);
    for (int y = 0; y < gray.height(); ++y) {
        const uchar *from = levels.constScanLine(y / scale);
        uchar *to = gray.scanLine(y);
        // At scale 2, columns 0 and 1 both read source column 0. Levels are capped at 15 because
        // 16 * 17 = 272 would wrap to 16 in a uchar.
        for (int x = 0; x < gray.width(); ++x)
            to[x] = uchar(std::min<int>(from[x / scale], 15) * kGrayPerLevel);
    }
    return gray;
}
