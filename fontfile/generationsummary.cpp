#include "fontfile/generationsummary.h"

#include <QHash>
#include <QStringList>
#include <algorithm>

namespace {

void count(int &total, QVector<int> &examples, int code) {
    ++total;
    if (examples.size() < kSummaryExamples)
        examples.append(code);
}

QVector<FaceCount> topFaces(const QHash<QString, int> &glyphsByFace) {
    QVector<FaceCount> faces;
    for (auto face = glyphsByFace.cbegin(); face != glyphsByFace.cend(); ++face)
        faces.append({face.key(), face.value()});
    // Most glyphs first; a tie by name, so that the order does not depend on the hash.
    std::sort(faces.begin(), faces.end(), [](const FaceCount &a, const FaceCount &b) {
        return a.glyphs != b.glyphs ? a.glyphs > b.glyphs : a.family < b.family;
    });
    faces.resize(qMin(faces.size(), kSummaryTopFaces));
    return faces;
}

} // namespace

QString exampleCodes(const QVector<int> &codes, int total) {
    QStringList texts;
    for (int code : codes)
        texts << hexCode(code);
    if (total > codes.size())
        texts << QStringLiteral("...");
    return texts.join(QStringLiteral(", "));
}

QString namedCharacters(const QList<int> &characters, int count) {
    QStringList names;
    for (int character : characters.mid(0, count)) {
        const uint codePoint = uint(character);
        QString name = QStringLiteral("U+") +
                       QString::number(codePoint, 16).toUpper().rightJustified(4, QLatin1Char('0'));
        if (QChar::isPrint(codePoint) && !QChar::isSpace(codePoint))
            name += QLatin1Char(' ') + QString::fromUcs4(&codePoint, 1);
        names << name;
    }
    return names.join(QStringLiteral(", "));
}

namespace {

const FaceReport *chosenReport(const GenerationResult &result) {
    for (const FaceReport &face : result.faces) {
        if (face.chosen)
            return &face;
    }
    return nullptr;
}

// The face that drew the glyph, counted once more; the chosen face stays first.
void countDrawingFace(QVector<DrawingFace> &faces, const GlyphReport &glyph, bool chosen) {
    for (DrawingFace &face : faces) {
        if (face.family == glyph.face && face.style == glyph.faceStyle &&
            face.file == glyph.faceFile && face.chosen == chosen) {
            ++face.glyphs;
            return;
        }
    }
    faces.append({glyph.face, glyph.faceStyle, glyph.faceFile, QByteArray(), chosen, 1});
}

void orderDrawingFaces(QVector<DrawingFace> &faces, const QVector<FaceReport> &reports) {
    std::stable_sort(faces.begin(), faces.end(), [](const DrawingFace &a, const DrawingFace &b) {
        return a.chosen != b.chosen ? a.chosen : a.glyphs > b.glyphs;
    });
    for (DrawingFace &face : faces) {
        for (const FaceReport &report : reports) {
            if (!face.file.isEmpty() && report.identity.file == face.file)
                face.sha256 = report.sha256;
        }
    }
}

} // namespace

GenerationSummary summarizeGeneration(const GenerationResult &result) {
    GenerationSummary summary;
    summary.written = result.glyphs.size();
    summary.chosenFace = result.chosenFace;
    const FaceReport *chosen = chosenReport(result);
    const QByteArray chosenFile = chosen ? chosen->identity.file : QByteArray();
    QHash<QString, int> fallbackFaces;
    for (const GlyphReport &glyph : result.glyphs) {
        const bool drawn = !glyph.face.isEmpty();
        // The chosen family from another file is a fallback face.
        const bool fromChosen = drawn && glyph.face == result.chosenFace &&
                                (chosenFile.isEmpty() || glyph.faceFile == chosenFile);
        if (drawn)
            countDrawingFace(summary.faces, glyph, fromChosen);
        if (drawn && !fromChosen) {
            count(summary.fromFallbackFaces, summary.fallbackExamples, glyph.code);
            ++fallbackFaces[glyph.face];
        }
        if (!glyph.isCharacter) {
            ++summary.noCharacter;
            if (drawn && !fromChosen)
                ++summary.noCharacterFromFallbackFaces;
            continue;
        }
        if (!drawn)
            count(summary.missing, summary.missingExamples, glyph.code);
        else if (fromChosen)
            ++summary.fromChosenFace;
        if (glyph.blank)
            count(summary.blank, summary.blankExamples, glyph.code);
        if (glyph.clipped)
            count(summary.clipped, summary.clippedExamples, glyph.code);
    }
    orderDrawingFaces(summary.faces, result.faces);
    summary.leftOut = result.leftOut;
    summary.outsideGb2312 = result.outsideGb2312;
    summary.topFallbackFaces = topFaces(fallbackFaces);
    summary.fromOtherFallbackFaces = summary.fromFallbackFaces;
    for (const FaceCount &face : summary.topFallbackFaces)
        summary.fromOtherFallbackFaces -= face.glyphs;
    return summary;
}
