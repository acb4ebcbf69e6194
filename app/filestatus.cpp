/*
 * Builds the two status bar lines from translated patterns, with every number written by the
 * locale passed in.
 */
#include "app/filestatus.h"

#include <QCoreApplication>

QString fileEstimateText(const GenerationEstimate &estimate, const QLocale &locale) {
    // The count picks the plural form; the number itself is written with the locale's
    // separators.
    const QString glyphs =
        QCoreApplication::translate("MainWindow", "%1 glifos", nullptr, estimate.glyphs)
            .arg(locale.toString(estimate.glyphs));
    const QString bytes = QCoreApplication::translate("MainWindow", "%1 bytes")
                              .arg(locale.toString(estimate.fileLength));
    // Filled by a single arg call, so a percent sign inside one piece is never taken for a
    // placeholder. 1386752 bytes over 1048576 gives 1.32 MiB.
    return QStringLiteral("%1 · %2 (%3)")
        .arg(glyphs, bytes,
             locale.formattedDataSize(estimate.fileLength, 2, QLocale::DataSizeIecFormat));
}

QString fitStatusText(double pointSize, int shiftUp, const QLocale &locale) {
    // The shortest form pads nothing: 9.25 keeps two decimals and 24 has none.
    return QCoreApplication::translate("MainWindow", "Ajustado: %1 pt, subir %2")
        .arg(locale.toString(pointSize, 'g', QLocale::FloatingPointShortest),
             locale.toString(shiftUp));
}
