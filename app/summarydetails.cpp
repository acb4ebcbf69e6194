#include "app/summarydetails.h"

#include <QStringList>

namespace {

// " (ex.: 0x005F, 0xA1BC, ...)", or nothing without examples.
QString examples(const QVector<int> &codes, int total) {
    if (codes.isEmpty())
        return QString();
    return QStringLiteral(" (ex.: %1)").arg(exampleCodes(codes, total));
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
    if (summary.unindexed > 0)
        lines << QStringLiteral("Fora do indice: %1").arg(summary.unindexed);
    return lines.join(QLatin1Char('\n'));
}
