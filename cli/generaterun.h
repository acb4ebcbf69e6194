#pragma once

#include "fontfile/generationsettings.h"

#include <QFont>
#include <QTextStream>

struct CliOptions;

// The settings the window captures from its controls, for the options' encoding, cell,
// point size and resolution, drawing with font.
GenerationSettings settingsFromOptions(const CliOptions &options, const QFont &font);

// Builds the font file of the options through the same core call as the window and writes
// it, with its report when asked. The summary line goes to out: it is the run's result, so a
// script can keep it or drop it apart from the messages. Errors and the font warning go to
// err, one line each; with showProgress, so does a progress line. Returns the exit status:
// 0 written, 1 refused, failed or refused by --strict (nothing written).
int runGenerate(const CliOptions &options, QTextStream &out, QTextStream &err, bool showProgress);
