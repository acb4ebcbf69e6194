#pragma once

#include "render/rendersettings.h"

#include <QString>
#include <optional>

// What `generate` was asked to make, with every value already checked against the bounds of
// the window's controls.
struct CliOptions {
    QString outputPath;
    QString encodingName = QStringLiteral("ASCII");
    int cellWidth = 32;
    int cellHeight = 32;
    double pointSize = kDefaultPointSize;
    int dotsPerInch = 96;

    QString fontFamily; // empty: the default family, or the first family of fontFile
    QString styleName;
    std::optional<QString> fontFile;

    // A custom set: at most one of them is given (an empty --text is an empty set).
    std::optional<QString> text;
    std::optional<QString> textFile;

    bool quiet = false;
    // A CSV report of every glyph entry, written beside the font.
    std::optional<QString> reportPath;
    // Any glyph from a fallback face, missing, blank or clipped fails the run.
    bool strict = false;
};
