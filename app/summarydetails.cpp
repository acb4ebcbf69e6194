#include "app/summarydetails.h"

#include <QCoreApplication>
#include <QStringList>

namespace {

// " (ex.: 0x005F, 0xA1BC, ...)", or nothing without examples.
QString examples(const QVector<int> &codes, int total) {
    if (codes.isEmpty())
        return QString();
    return QCoreApplication::translate("SummaryDetails", " (ex.: %1)")
        .arg(exampleCodes(codes, total));
}

QString fallbackFaces(const GenerationSummary &summary) {
    QStringList faces;
    for (const FaceCount &face : summary.topFallbackFaces)
        faces << QStringLiteral("%1: %2").arg(face.family).arg(face.glyphs);
    if (summary.fromOtherFallbackFaces > 0)
        faces << QCoreApplication::translate("SummaryDetails", "outras: %1")
                     .arg(summary.fromOtherFallbackFaces);
    return faces.isEmpty() ? QString() : QStringLiteral(" [%1]").arg(faces.join(", "));
}

} // namespace

QString summaryDetails(const GenerationSummary &summary) {
    QStringList lines{
        QCoreApplication::translate("SummaryDetails", "Glifos gravados: %1").arg(summary.written),
        QCoreApplication::translate("SummaryDetails", "Da fonte escolhida (%1): %2")
            .arg(summary.chosenFace)
            .arg(summary.fromChosenFace),
        QCoreApplication::translate("SummaryDetails", "De outras fontes: %1%2%3")
            .arg(summary.fromFallbackFaces)
            .arg(fallbackFaces(summary),
                 examples(summary.fallbackExamples, summary.fromFallbackFaces)),
        QCoreApplication::translate("SummaryDetails", "Ausentes de todas as fontes: %1%2")
            .arg(summary.missing)
            .arg(examples(summary.missingExamples, summary.missing)),
        QCoreApplication::translate("SummaryDetails", "Em branco: %1%2")
            .arg(summary.blank)
            .arg(examples(summary.blankExamples, summary.blank)),
        QCoreApplication::translate("SummaryDetails", "Cortados pela celula: %1%2")
            .arg(summary.clipped)
            .arg(examples(summary.clippedExamples, summary.clipped)),
    };
    if (summary.noCharacter > 0)
        lines << QCoreApplication::translate("SummaryDetails", "Codigos sem caractere: %1")
                     .arg(summary.noCharacter);
    if (summary.unindexed > 0)
        lines << QCoreApplication::translate("SummaryDetails", "Fora do indice: %1")
                     .arg(summary.unindexed);
    return lines.join(QLatin1Char('\n'));
}
