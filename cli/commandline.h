#pragma once

#include "render/rendersettings.h"

#include <QString>
#include <QStringList>
#include <optional>

// What one run of the command line was asked to do, with every value already checked
// against the bounds of the window's controls.
struct CliOptions {
    enum class Action { Generate, Help, Version };
    Action action = Action::Generate;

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
};

struct ParsedCommandLine {
    CliOptions options;
    QString usageError; // empty when the arguments were understood
    bool ok() const { return usageError.isEmpty(); }
};

// Parses the arguments, the program name first as in QCoreApplication::arguments().
ParsedCommandLine parseCommandLine(const QStringList &arguments);

// The text that --help prints.
QString commandLineHelp();
