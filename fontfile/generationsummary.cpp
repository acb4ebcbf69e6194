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

GenerationSummary summarizeGeneration(const GenerationResult &result) {
    GenerationSummary summary;
    summary.written = result.glyphs.size();
    summary.chosenFace = result.chosenFace;
    QHash<QString, int> fallbackFaces;
    for (const GlyphReport &glyph : result.glyphs) {
        if (!glyph.isCharacter) {
            ++summary.noCharacter;
            continue;
        }
        if (glyph.face.isEmpty()) {
            count(summary.missing, summary.missingExamples, glyph.code);
        } else if (glyph.face == result.chosenFace) {
            ++summary.fromChosenFace;
        } else {
            count(summary.fromFallbackFaces, summary.fallbackExamples, glyph.code);
            ++fallbackFaces[glyph.face];
        }
        if (glyph.blank)
            count(summary.blank, summary.blankExamples, glyph.code);
        if (glyph.clipped)
            count(summary.clipped, summary.clippedExamples, glyph.code);
    }
    summary.leftOut = result.leftOut;
    summary.outsideGb2312 = result.outsideGb2312;
    summary.topFallbackFaces = topFaces(fallbackFaces);
    summary.fromOtherFallbackFaces = summary.fromFallbackFaces;
    for (const FaceCount &face : summary.topFallbackFaces)
        summary.fromOtherFallbackFaces -= face.glyphs;
    return summary;
}
