#include "render/preparedfont.h"

#include "render/qtpainter.h"

#include <QVector>

namespace {

QBitArray unitsMappedBy(const QRawFont &face) {
    QBitArray mapped(0x10000);
    if (!face.isValid())
        return mapped;
    // One look-up for all: surrogates are left out, so that no pair of them is read as one
    // character and every unit gets one glyph.
    QVector<QChar> characters;
    for (int unit = 0; unit < 0x10000; ++unit) {
        if (!QChar::isSurrogate(uint(unit)))
            characters.append(QChar(unit));
    }
    QVector<quint32> glyphs(characters.size());
    int glyphCount = glyphs.size();
    if (!face.glyphIndexesForChars(characters.constData(), characters.size(), glyphs.data(),
                                   &glyphCount))
        return mapped;
    for (int i = 0; i < glyphCount; ++i) {
        if (glyphs.at(i) != 0)
            mapped.setBit(characters.at(i).unicode());
    }
    return mapped;
}

} // namespace

std::shared_ptr<const PreparedFont> prepareFont(const RenderSettings &settings, RenderPath path) {
    auto prepared = std::make_shared<PreparedFont>();
    prepared->settings = settings;
    prepared->font = sizedGlyphFont(settings);
    GlyphLayout probe(settings, prepared->font);
    prepared->shortcut.changedByShaping = glyphsShapingMayChange(probe.chosenFace());
    probe = GlyphLayout(settings, prepared->font, prepared->shortcut);
    prepared->shortcut.enabled = probe.keepsCharacterMap();
    prepared->chosenFamily = probe.chosenFamily();
    prepared->chosenFaceMaps = unitsMappedBy(probe.chosenFace());
    if (path == RenderPath::QtOnly) {
        prepared->chosenFace.reason = QStringLiteral("Qt's path was asked for");
        return prepared;
    }
    QtPainter qt(settings);
    prepared->chosenFace = calibrateFace(qt, probe.chosenFace(), probe.baseline(), prepared->font);
    // A font Qt draws synthesised or without antialiasing fails every face's calibration.
    if (prepared->chosenFace.face)
        prepared->fallbackFaces = std::make_shared<FallbackFaces>();
    return prepared;
}

bool usesDirectPath(const PreparedFont &font) {
    return font.chosenFace.face != nullptr;
}
