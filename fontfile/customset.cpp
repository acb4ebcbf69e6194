#include "fontfile/customset.h"

#include "fontfile/encodings.h"
#include "fontfile/fontformat.h"
#include "fontfile/indextablewriter.h"
#include "text/codeconversion.h"

#include <vector>

namespace {

int renderableCount(const QList<int> &units) {
    int count = 0;
    for (int unit : units)
        count += unit <= kHighestRenderableCode ? 1 : 0;
    return count;
}

} // namespace

QList<int> collectCustomChars(const QString &plainText) {
    std::vector<bool> seen(FontFormat::kDoubleByteCodes, false);
    QList<int> chars;
    for (const QChar character : plainText) {
        const int unit = character.unicode();
        if (seen[size_t(unit)])
            continue;
        seen[size_t(unit)] = true;
        chars.append(unit);
    }
    return chars;
}

QList<int> makeCustomCodes(int encodingId, const QList<int> &chars) {
    const char *codecName = codecNameFor(encodingId);
    QList<int> codes;
    codes.reserve(chars.size());
    for (int unit : chars)
        codes.append(codecName ? charToCode(unit, codecName) : unit);
    return codes;
}

void appendCustomBody(GenerationSettings &settings, const QString &plainText, QByteArray &out,
                      const RenderProgress &progress) {
    settings.customChars = collectCustomChars(plainText);
    settings.customCodes = makeCustomCodes(settings.encodingId, settings.customChars);
    settings.nextOffset = FontFormat::kDoubleByteDataStart;
    settings.glyphCount = 0;
    reserveBody(out, settings, FontFormat::kDoubleByteCodes, renderableCount(settings.customChars));
    IndexTableWriter writer(settings, out, FontFormat::kDoubleByteCodes, out);
    GlyphStream glyphs(settings, settings.customChars.toVector(), progress);
    for (int i = 0; i < settings.customChars.size(); ++i) {
        const GlyphBitmap glyph = glyphs.next();
        if (!glyph.isEmpty())
            writer.putGlyph(settings.customCodes.at(i), glyph);
    }
}

QByteArray buildCustomBody(GenerationSettings &settings, const QString &plainText) {
    QByteArray body;
    appendCustomBody(settings, plainText, body);
    return body;
}
