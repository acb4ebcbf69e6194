#pragma once

#include "fontfile/generationestimate.h"

#include <QLocale>
#include <QString>

// The status bar's line about the file the settings make, in the window's language with the
// locale's numbers: "8.272 glifos · 1.386.752 bytes (1,32 MiB)".
QString fileEstimateText(const GenerationEstimate &estimate, const QLocale &locale);

// What "Ajustar a celula" chose, in the status bar: "Ajustado: 9,25 pt, subir 0".
QString fitStatusText(double pointSize, int shiftUp, const QLocale &locale);
