#pragma once

#include <QFont>
#include <QString>

struct CliOptions;

struct FontChoice {
    QFont font;      // at 24 points, as the window's font starts; the size is set per render
    QString error;   // a font file that cannot be loaded
    QString warning; // the family asked for is not installed; names the one drawn instead
};

// The rendering font of the options: --font-file loaded first, then --font (or the file's
// first family, or the default family) with --style. Needs a QGuiApplication.
FontChoice chooseFont(const CliOptions &options);
