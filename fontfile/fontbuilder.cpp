#include "fontfile/fontbuilder.h"

#include "fontfile/codespacebuilders.h"
#include "fontfile/customset.h"
#include "fontfile/encodings.h"
#include "fontfile/fontformat.h"
#include "render/glyphrenderer.h"

namespace {

bool buildsCodeSpace(const GenerationSettings &settings) {
    return settings.codeClass != 0;
}

// The bitmaps a generation may store: glyph codes or custom members.
int possibleGlyphs(const GenerationSettings &settings, const Repertoire &repertoire) {
    if (repertoire.custom)
        return collectCustomChars(repertoire.customText).size();
    if (buildsCodeSpace(settings))
        return codeSpaceGlyphCodeCount(settings.encodingId);
    return asciiGlyphCodeCount();
}

int dataStart(const GenerationSettings &settings, const Repertoire &repertoire) {
    return repertoire.custom || buildsCodeSpace(settings) ? FontFormat::kDoubleByteDataStart
                                                          : FontFormat::kSingleByteDataStart;
}

bool offsetsFit(const GenerationSettings &settings, const Repertoire &repertoire) {
    const int glyphs = possibleGlyphs(settings, repertoire);
    if (glyphs == 0)
        return true;
    const qint64 lastOffset =
        dataStart(settings, repertoire) +
        qint64(glyphs - 1) * paddedBitmapLength(settings.glyphWidth, settings.glyphHeight);
    return lastOffset < FontFormat::kOffsetLimit;
}

FontHeader headerOf(const GenerationSettings &settings) {
    FontHeader header;
    header.codeClass = settings.codeClass;
    header.encodingId = settings.encodingId;
    header.headerConst17 = settings.headerConst17;
    header.headerConst18 = settings.headerConst18;
    header.bitsPerPixel = settings.bitsPerPixel;
    header.glyphWidth = settings.glyphWidth;
    header.glyphHeight = settings.glyphHeight;
    header.headerConst22 = settings.headerConst22;
    return header;
}

void appendFontBody(GenerationSettings &settings, const Repertoire &repertoire, QByteArray &file,
                    const ProgressCallback &progress) {
    if (repertoire.custom)
        appendCustomBody(settings, repertoire.customText, file, progress);
    else if (buildsCodeSpace(settings))
        appendCodeSpaceBody(settings, file, progress);
    else
        appendAsciiBody(settings, file, progress);
}

int storedChecksum(const QByteArray &file) {
    return quint8(file.at(FontFormat::kChecksumLowOffset)) |
           quint8(file.at(FontFormat::kChecksumHighOffset)) << 8;
}

} // namespace

QString checkGeneration(const GenerationSettings &settings, const Repertoire &repertoire) {
    if (repertoire.custom && settings.encodingId == AsciiEncoding)
        return QStringLiteral("Cod. ASCII invalida!");
    if (settings.glyphWidth > SettingLimits::kLargestStoredCellSide ||
        settings.glyphHeight > SettingLimits::kLargestStoredCellSide)
        return QStringLiteral("Tamanho maximo da celula: 255!");
    if (!offsetsFit(settings, repertoire))
        return QStringLiteral("Arquivo grande demais para o formato!");
    return QString();
}

FontFileResult buildFontFile(GenerationSettings &settings, const Repertoire &repertoire,
                             const ProgressCallback &progress) {
    FontFileResult result;
    result.error = checkGeneration(settings, repertoire);
    if (!result.ok())
        return result;
    QByteArray file = encodeHeader(headerOf(settings));
    appendFontBody(settings, repertoire, file, progress);
    finishFontFile(file, settings.glyphCount);
    settings.dataLength = file.size() - FontFormat::kChecksumStart;
    settings.checksum = storedChecksum(file);
    result.bytes = std::move(file);
    return result;
}
