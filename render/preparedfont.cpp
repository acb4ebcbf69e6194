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
    prepared->font = drawnGlyphFont(settings);
    GlyphLayout probe(settings, prepared->font);
    prepared->shortcut.changedByShaping = glyphsShapingMayChange(probe.chosenFace());
    probe = GlyphLayout(settings, prepared->font, prepared->shortcut);
    prepared->shortcut.enabled = probe.keepsCharacterMap();
    prepared->chosenFamily = probe.chosenFamily();
    prepared->chosenFaceMaps = unitsMappedBy(probe.chosenFace());
    if (path == RenderPath::QtOnly) {
        prepared->chosenFace.reason = QStringLiteral("Qt's path was asked for");
    } else {
        QtPainter qt(settings);
        prepared->chosenFace =
            calibrateFace(qt, probe.chosenFace(), probe.baseline(), prepared->font);
    }
    prepared->calibratesFallbackFaces = prepared->chosenFace.face != nullptr;
    FaceReport &chosen = prepared->chosenReport;
    chosen.family = prepared->chosenFamily;
    chosen.style = probe.chosenFace().styleName();
    chosen.chosen = true;
    chosen.direct = prepared->chosenFace.face != nullptr;
    chosen.reason = prepared->chosenFace.reason;
    if (chosen.direct) {
        chosen.identity = prepared->chosenFace.face->identity;
    } else {
        const FaceLocation location = locateFace(probe.chosenFace());
        chosen.identity = location.identity;
        chosen.unlocated = location.problem;
    }
    prepared->fileDigests->start(chosen.identity.file);
    return prepared;
}

bool usesDirectPath(const PreparedFont &font) {
    return font.chosenFace.face != nullptr;
}

QVector<FaceReport> faceReports(const PreparedFont &font) {
    QVector<FaceReport> faces = QVector<FaceReport>{font.chosenReport} + font.fallbackFaces->met();
    for (FaceReport &face : faces)
        face.sha256 = font.fileDigests->sha256(face.identity.file);
    return faces;
}
