#include "format/textcomposer.h"

#include "format/encodings.h"
#include "text/codeconversion.h"

#include <QHash>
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

// Calls visit with each character of text in turn, as toUcs4 would give them (a lone
// surrogate as U+FFFD), without making that copy of the text.
template <typename Visit> void forEachCharacter(const QString &text, Visit visit) {
    const QChar *at = text.constData();
    const QChar *const end = at + text.size();
    while (at < end) {
        const QChar unit = *at++;
        if (!unit.isSurrogate()) {
            visit(uint(unit.unicode()));
        } else if (unit.isHighSurrogate() && at < end && at->isLowSurrogate()) {
            visit(QChar::surrogateToUcs4(unit, *at));
            ++at;
        } else {
            visit(uint(QChar::ReplacementCharacter));
        }
    }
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

ComposedText composeText(const FontReader &font, const QString &text, qint64 largestPixels) {
    // Two passes over the text, one to measure and one to draw, so that nothing as large as
    // the text is held besides it and the image is made only once its size is known to be
    // allowed. Each distinct character is looked up once.
    QHash<uint, Step> steps;
    ComposedText result;
    const auto stepOf = [&](uint character) -> const Step & {
        auto known = steps.constFind(character);
        if (known == steps.constEnd()) {
            known = steps.insert(character, stepFor(font, character));
            if (known->missing)
                result.missing.append(character);
        }
        return *known;
    };

    // Sums in 64 bits: a text of at most 2^31 characters of advances below 256 stays far
    // below their range, and both sides are bounded before they are multiplied.
    qint64 width = 1;
    qint64 lines = 1;
    qint64 pen = 0;
    forEachCharacter(text, [&](uint character) {
        if (character == kLineFeed) {
            ++lines;
            pen = 0;
        } else if (character != kCarriageReturn) {
            pen += stepOf(character).advance;
            width = std::max(width, pen);
        }
    });
    const qint64 cellHeight = std::max(font.header().glyphHeight, 1);
    const qint64 height = lines * cellHeight;
    largestPixels = std::min(largestPixels, kLargestComposedPixels);
    if (width > largestPixels || height > largestPixels || width * height > largestPixels)
        return result;

    // Every position now lies inside the image, whose sides are ints.
    result.levels = QImage(int(width), int(height), QImage::Format_Grayscale8);
    if (result.levels.isNull())
        return result;
    result.levels.fill(0);
    QHash<int, QImage> glyphs;
    int top = 0;
    int left = 0;
    forEachCharacter(text, [&](uint character) {
        if (character == kLineFeed) {
            top += int(cellHeight);
            left = 0;
            return;
        }
        if (character == kCarriageReturn)
            return;
        const Step &step = stepOf(character);
        if (step.code >= 0) {
            auto glyph = glyphs.constFind(step.code);
            if (glyph == glyphs.constEnd())
                glyph = glyphs.insert(step.code, font.glyphLevels(step.code));
            drawGlyph(result.levels, *glyph, left, top);
        }
        left += step.advance;
    });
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
