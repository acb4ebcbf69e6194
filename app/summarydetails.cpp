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

// "2: U+D55C 한, U+AE00 글", with how many more when there are more than the named ones.
QString characterList(const QList<int> &characters) {
    QString list = QStringLiteral("%1: %2").arg(characters.size()).arg(namedCharacters(characters));
    if (characters.size() > kNamedCharacters)
        list += QCoreApplication::translate("SummaryDetails", " e mais %1")
                    .arg(characters.size() - kNamedCharacters);
    return list;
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

// A line for each face that drew glyphs, by what it is: family, style, file and its SHA-256.
QStringList drawingFaces(const GenerationSummary &summary) {
    QStringList lines;
    for (const DrawingFace &face : summary.faces) {
        const QString what = face.chosen
                                 ? QCoreApplication::translate("SummaryDetails", "Fonte escolhida")
                                 : QCoreApplication::translate("SummaryDetails", "Outra fonte");
        const QString file =
            face.file.isEmpty()
                ? QCoreApplication::translate("SummaryDetails", "arquivo desconhecido")
                : QStringLiteral("%1, sha256 %2")
                      .arg(QString::fromLocal8Bit(face.file), QString::fromLatin1(face.sha256));
        lines << QCoreApplication::translate("SummaryDetails", "%1: %2 %3, %4 glifos, %5")
                     .arg(what, face.family, face.style)
                     .arg(face.glyphs)
                     .arg(file);
    }
    return lines;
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
    if (summary.noCharacter > 0) {
        QString line = QCoreApplication::translate("SummaryDetails", "Codigos sem caractere: %1")
                           .arg(summary.noCharacter);
        // Drawn by another font, they make the file depend on it: counted among its glyphs.
        if (summary.noCharacterFromFallbackFaces > 0)
            line += QCoreApplication::translate("SummaryDetails", " (%1 de outras fontes)")
                        .arg(summary.noCharacterFromFallbackFaces);
        lines << line;
    }
    if (!summary.leftOut.isEmpty())
        lines << QCoreApplication::translate("SummaryDetails",
                                             "Deixados de fora (sem codigo nesta codificacao): %1")
                     .arg(characterList(summary.leftOut));
    if (!summary.outsideGb2312.isEmpty())
        lines << QCoreApplication::translate("SummaryDetails",
                                             "Fora do GB2312, no codigo GBK (um leitor GB2312 "
                                             "estrito nao os alcanca): %1")
                     .arg(characterList(summary.outsideGb2312));
    lines << drawingFaces(summary);
    return lines.join(QLatin1Char('\n'));
}

QString summaryCounts(const GenerationSummary &summary, bool customSet) {
    QString counts =
        QCoreApplication::translate("SummaryDetails", "Glifos: %1 · cortados: %2 · ausentes: %3")
            .arg(summary.written)
            .arg(summary.clipped)
            .arg(summary.missing);
    if (customSet)
        counts += QCoreApplication::translate("SummaryDetails", " · deixados de fora: %1")
                      .arg(summary.leftOut.size());
    return counts;
}
