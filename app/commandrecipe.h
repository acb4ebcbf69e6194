#pragma once

#include <QString>
#include <QStringList>

// The window's settings as the command line that makes the same file: a recipe a user can
// paste into a shell or a build script.
struct RecipeSettings {
    QString program = QStringLiteral("orvik-font-cli"); // see commandLineProgram
    QString encodingName;
    int cellWidth = 32;
    int cellHeight = 32;
    double pointSize = 24;
    int shiftUp = 0;
    int bitsPerPixel = 4;
    bool sparseIndex = false;
    QString fontFamily; // empty: the default family
    QString styleName;  // empty: none chosen
    bool custom = false;
    QString customText;   // as the custom text box holds it
    QString textFileName; // the --text-file of a custom text that goes in a file
    QString outputName;
};

// How a custom text reaches the command line.
enum class TextArgument {
    OnCommandLine, // --text: short, and nothing in it a reader could not see
    InTextFile,    // --text-file, saved as UTF-8
    Impossible     // a zero character or a lone surrogate: neither carries it
};
TextArgument textArgumentFor(const QString &customText);

// The command line program as a shell finds it: its name when the one beside the running
// program (in programFolder) is the one the PATH (searchPath, ':'-separated) leads to, as once
// installed; else, as in a build tree, the full path of the one beside it. Its name when
// there is none beside it.
QString commandLineProgram(const QString &programFolder, const QString &searchPath);

// The program, "generate", then the options of the settings, -o last. A custom text that
// cannot reach the command line is left out.
QStringList recipeArguments(const RecipeSettings &settings);

// The words as one line for a POSIX shell: each word that needs it in single quotes.
QString shellCommandLine(const QStringList &words);
