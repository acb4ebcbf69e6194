#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The window's settings as a recipe file for `orvik-font-cli build`: one [font.NAME] table
// whose keys are those of the command line that makes the same file.

// The name of the font a recipe file of this name holds: its name without the suffix, each
// character a TOML key could not hold bare one '_' ("font" when none is left).
QString recipeFontName(const QString &recipeFileName);

// The words of recipeArguments (the program, "generate", then its options, "-o" and the font
// file's name last) as the recipe's text: each option a key, "-o" the output.
QByteArray recipeText(const QStringList &arguments, const QString &fontName);
