#include "app/summarydetails.h"

#include <QStringList>

namespace {

// " (ex.: 0x005F, 0xA1BC, ...)", or nothing without examples.
QString examples(const QVector<int> &codes, int total) {
    if (codes.isEmpty())
        return QString();
    return QStringLiteral(" (ex.: %1)").arg(exampleCodes(codes, total));
}

// "2: U+D55C 한, U+AE00 글", with how many more when there are more than the named ones.
QString characterList(const QList<int> &characters) {
    QString list = QStringLiteral("%1: %2").arg(characters.size()).arg(namedCharacters(characters));
    if (characters.size() > kNamedCharacters)
        list += QStringLiteral(" e mais %1").arg(characters.size() - kNamedCharacters);
    return list;
}

QString fallbackFaces(const GenerationSummary &summary) {
    QStringList faces;
    for (const FaceCount &face : summary.topFallbackFaces)
        faces << QStringLiteral("%1: %2").arg(face.family).arg(face.glyphs);
    if (summary.fromOtherFallbackFaces > 0)
        faces << QStringLiteral("outras: %1").arg(summary.fromOtherFallbackFaces);
    return faces.isEmpty() ? QString() : QStringLiteral(" [%1]").arg(faces.join(", "));
}

} // namespace

QString summaryDetails(const GenerationSummary &summary) {
    QStringList lines{
        QStringLiteral("Glifos gravados: %1").arg(summary.written),
        QStringLiteral("Da fonte escolhida (%1): %2")
            .arg(summary.chosenFace)
            .arg(summary.fromChosenFace),
        QStringLiteral("De outras fontes: %1%2%3")
            .arg(summary.fromFallbackFaces)
            .arg(fallbackFaces(summary),
                 examples(summary.fallbackExamples, summary.fromFallbackFaces)),
        QStringLiteral("Ausentes de todas as fontes: %1%2")
            .arg(summary.missing)
            .arg(examples(summary.missingExamples, summary.missing)),
        QStringLiteral("Em branco: %1%2")
            .arg(summary.blank)
            .arg(examples(summary.blankExamples, summary.blank)),
        QStringLiteral("Cortados pela celula: %1%2")
            .arg(summary.clipped)
            .arg(examples(summary.clippedExamples, summary.clipped)),
    };
    if (summary.noCharacter > 0)
        lines << QStringLiteral("Codigos sem caractere: %1").arg(summary.noCharacter);
    if (!summary.leftOut.isEmpty())
        lines << QStringLiteral("Deixados de fora (sem codigo nesta codificacao): %1")
                     .arg(characterList(summary.leftOut));
    if (!summary.outsideGb2312.isEmpty())
        lines << QStringLiteral("Fora do GB2312, no codigo GBK (um leitor GB2312 estrito nao os "
                                "alcanca): %1")
                     .arg(characterList(summary.outsideGb2312));
    return lines.join(QLatin1Char('\n'));
}
