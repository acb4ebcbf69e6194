#pragma once

#include "cli/options/generateoptions.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// A recipe file (TOML): one table [font.NAME] per font, whose keys are generate's long option
// names with generate's values (a flag is true or false, an option given more than once an
// array), besides `output` (the font file, required), `c-source` and `c-name` (the font as C
// source, as `export --c` writes it) and `strings` (globs of files whose strings join the
// custom set, as --strings-from). Paths are relative to the recipe's folder.

// One font of a recipe, read as generate reads its command line.
struct RecipeFont {
    QString name;
    int line = 0; // of its [font.NAME] header
    // generate's arguments for it, as "--key=value", in the order of the keys' names; paths
    // relative to the recipe's folder.
    QStringList arguments;
    GenerateOptions options; // the arguments read as generate reads them
    std::optional<QString> cSource;
    QString cName;
    // Every file the font is made from (font files, text files, strings files), each once,
    // sorted; relative to the recipe's folder as the recipe names them.
    QStringList inputs;

    // Every file a build of it writes: the font, its report, and the C source with its header.
    QStringList outputs() const;
    // The settings, without those that cannot change the bytes (threads, verbose, quiet).
    QStringList settings() const;
    bool fits() const { return options.fit || options.fitTo.has_value(); }
};

struct Recipe {
    QString path;
    QString folder; // absolute
    QList<RecipeFont> fonts;
};

// Reads and checks the recipe: the TOML itself, every key against generate's options and
// every table as generate would check its command line; a fault is "FILE:LINE: ..." naming
// the key for a key's fault. Needs no application object.
Result<Recipe> readRecipe(const QString &path);

// The file names under folder that a glob matches ("po/*.po", "src/**/*.c": "**" is any
// number of folders), relative to folder, sorted.
QStringList globFiles(const QString &folder, const QString &pattern);

// The recipe keys generate's options give, each with whether it is a flag.
QStringList recipeOptionKeys();
