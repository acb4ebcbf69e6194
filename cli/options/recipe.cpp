/*
 * Turns a TOML recipe into checked fonts by rewriting each [font.NAME] table as the argument list
 * generate itself parses, so the same code judges a recipe and a command line. readRecipe loads
 * and parses the text, then readFonts gives each table to a TableReader of its own. The reader
 * first sorts the keys into the recipe's own and generate's options, then expands the string
 * globs, and only then checks the finished arguments. The first fault ends the whole read. Paths
 * stay as the recipe writes them; the recipe's folder is used here only to look for files that
 * match globs.
 */
#include "cli/options/recipe.h"

#include "cli/command/closestname.h"
#include "cli/command/command.h"
#include "cli/options/generatearguments.h"
#include "cli/read/csource.h"
#include "fileio/boundedread.h"
#include "text/textfile.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QTextCodec>
#include <algorithm>

// The library is built into this file alone, so that the program needs no shared library of it.
#define TOML_HEADER_ONLY 1
#include <toml++/toml.h>

namespace {

// The first four are the keys that TableReader::readOwn handles. The last is no key of that kind:
// it is the generate option that each file found by a `strings` glob is passed as.
const QString kOutput = QStringLiteral("output");
const QString kCSource = QStringLiteral("c-source");
const QString kCName = QStringLiteral("c-name");
const QString kStrings = QStringLiteral("strings");
const QString kStringsFrom = QStringLiteral("strings-from");

// generate's options that a recipe cannot hold: a recipe always writes its fonts.
const QStringList kNotInRecipes{QStringLiteral("dry-run")};
// The settings that change how a run goes, not the bytes it writes.
const QStringList kRunOnly{QStringLiteral("threads"), QStringLiteral("verbose"),
                           QStringLiteral("quiet")};

// Relies on each option listing its long name last; recipe keys are compared with this name alone,
// so a short name is no key.
QString longName(const QCommandLineOption &option) {
    return option.names().last();
}

// Built from generate's own list, so an option added there becomes a recipe key by itself unless
// kNotInRecipes holds it.
QList<QCommandLineOption> recipeOptions() {
    QList<QCommandLineOption> options;
    for (const QCommandLineOption &option : generateOptionList()) {
        if (!kNotInRecipes.contains(longName(option)))
            options << option;
    }
    return options;
}

std::optional<QCommandLineOption> optionNamed(const QList<QCommandLineOption> &options,
                                              const QString &key) {
    for (const QCommandLineOption &option : options) {
        if (longName(option) == key)
            return option;
    }
    return std::nullopt;
}

// The options whose values are files the font is made from: --font-file, --text-file,
// --strings-from and whatever else generate names so.
bool namesInputFile(const QString &key) {
    // The test goes by the ending of the name. An option that takes an input file under another
    // ending would work in a recipe, but its file would be absent from RecipeFont::inputs.
    return key != kOutput &&
           (key.endsWith(QLatin1String("-file")) || key.endsWith(QLatin1String("-from")));
}

// QString::fromUtf8 would drop a leading U+FEFF, which in a text is a character of its own.
QString qt(std::string_view text) {
    QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
    // 106 is the registered MIB number of UTF-8; IgnoreHeader is what makes the codec keep U+FEFF
    // as text.
    return QTextCodec::codecForMib(106)->toUnicode(text.data(), int(text.size()), &state);
}

int lineOf(const toml::node &node) {
    return int(node.source().begin.line);
}

struct KeyFault {
    int line = 0;
    QString text;
};

// Good for one table only: readOwn gathers the output and the globs in the members while the keys
// are walked, and read uses them after the last key. A second table read by the same object would
// inherit them.
class TableReader {
public:
    TableReader(const QString &path, const QString &folder, const QString &name, int line)
        : m_path(path), m_folder(folder), m_name(name), m_line(line) {}

    // font filled in, or the fault ("FILE:LINE: ...").
    Result<void> read(const toml::table &table, RecipeFont &font);

private:
    // The line is a parameter because a value, or an element of an array, can stand below its key.
    // Name, key and text go in by one arg call, so a "%1" inside them is not taken for a
    // placeholder.
    Failure fault(int line, const QString &key, const QString &text) const {
        return Failure(
            QStringLiteral("%1:%2: [font.%3] %4: %5").arg(m_path).arg(line).arg(m_name, key, text));
    }
    // The table's own fault, at its line.
    Failure tableFault(const QString &text) const {
        return Failure(
            QStringLiteral("%1:%2: [font.%3]: %4").arg(m_path).arg(m_line).arg(m_name, text));
    }
    // One value as generate takes it; false when the node is of no type an option's value is.
    static bool scalarText(const toml::node &node, QString &text);
    Result<void> readOption(const QCommandLineOption &option, const QString &key,
                            const toml::node &node, QStringList &values);
    Result<void> readOwn(const QString &key, const toml::node &node, RecipeFont &font);
    Result<void> check(RecipeFont &font, const QList<QPair<QString, int>> &keys) const;

    QString m_path;
    QString m_folder;
    QString m_name;
    int m_line = 0;
    QString m_output;
    QStringList m_stringGlobs;
    int m_stringsLine = 0;
};

// Booleans, dates, arrays and tables give false and leave text as it was. A string passes
// unchanged, so a number may be written either way: 96 and "96" both become the text 96.
bool TableReader::scalarText(const toml::node &node, QString &text) {
    if (const auto *string = node.as_string()) {
        text = qt(string->get());
        return true;
    }
    if (const auto *integer = node.as_integer()) {
        text = QString::number(integer->get());
        return true;
    }
    if (const auto *floating = node.as_floating_point()) {
        // The shortest digits that read back as the same double, so 10.1 stays "10.1" and does not
        // grow a tail of rounding digits.
        text = QString::number(floating->get(), 'g', QLocale::FloatingPointShortest);
        return true;
    }
    return false;
}

Result<void> TableReader::readOption(const QCommandLineOption &option, const QString &key,
                                     const toml::node &node, QStringList &values) {
    // An option without a value name is a flag. Its false adds no argument, which is the same as
    // leaving the key out.
    if (option.valueName().isEmpty()) {
        const auto *flag = node.as_boolean();
        if (!flag)
            return fault(lineOf(node), key, QStringLiteral("must be true or false"));
        if (flag->get())
            values << QStringLiteral("--") + key;
        return {};
    }
    const QString wrongType = QStringLiteral("must be a string or a number, or an array of them");
    QString text;
    if (scalarText(node, text)) {
        // Key and value are one argument, so that a value starting with a hyphen is not read as an
        // option: shift-up = -2 gives "--shift-up=-2".
        values << QStringLiteral("--%1=%2").arg(key, text);
        return {};
    }
    const auto *array = node.as_array();
    if (!array)
        return fault(lineOf(node), key, wrongType);
    // One argument per element, in the array's order, as when an option is repeated on a command
    // line. An empty array adds none, and an array within the array is a wrong type.
    for (const toml::node &element : *array) {
        if (!scalarText(element, text))
            return fault(lineOf(element), key, wrongType);
        values << QStringLiteral("--%1=%2").arg(key, text);
    }
    return {};
}

Result<void> TableReader::readOwn(const QString &key, const toml::node &node, RecipeFont &font) {
    if (key == kStrings) {
        // Kept for later: the globs are expanded after all keys are read, and one that matches no
        // file is reported at this line.
        m_stringsLine = lineOf(node);
        const auto *array = node.as_array();
        if (const auto *one = node.as_string()) {
            m_stringGlobs << qt(one->get());
            return {};
        }
        if (!array)
            return fault(lineOf(node), key, QStringLiteral("must be a glob or an array of globs"));
        for (const toml::node &element : *array) {
            const auto *glob = element.as_string();
            if (!glob)
                return fault(lineOf(element), key, QStringLiteral("must hold globs (strings)"));
            m_stringGlobs << qt(glob->get());
        }
        return {};
    }
    const auto *string = node.as_string();
    if (!string)
        return fault(lineOf(node), key, QStringLiteral("must be a string"));
    const QString value = qt(string->get());
    // As an empty value stops here, an empty m_output after the key loop can only mean that the
    // key is absent.
    if (value.isEmpty())
        return fault(lineOf(node), key, QStringLiteral("must not be empty"));
    if (key == kOutput) {
        m_output = value;
    } else if (key == kCSource) {
        // RecipeFont::outputs makes the header's name by changing the last letter, so the ending
        // must be exactly ".c". "gen/menu.c" passes; "gen/menu.C" and "gen/.c" do not.
        if (!value.endsWith(QLatin1String(".c")) ||
            QFileInfo(value).fileName() == QLatin1String(".c"))
            return fault(lineOf(node), key,
                         QStringLiteral("'%1' is not a .c file (its header is written beside it "
                                        "as .h)")
                             .arg(value));
        font.cSource = value;
    } else {
        // Replaces the default that read took from the table's name; checked even when no c-source
        // is given.
        if (const Result<void> name = checkCIdentifier(value); !name)
            return fault(lineOf(node), key, name.reason());
        font.cName = value;
    }
    return {};
}

// The table's arguments read as generate reads them: a fault of one key alone is that key's;
// one of keys together is the table's.
Result<void> TableReader::check(RecipeFont &font, const QList<QPair<QString, int>> &keys) const {
    const QList<QCommandLineOption> options = recipeOptions();
    const auto readArguments = [&](const QStringList &arguments,
                                   GenerateOptions &values) -> Result<void> {
        QCommandLineParser parser;
        parser.addOptions(options);
        // parse returns false on a fault, where process would print it and end the program. It
        // skips the first item as the program's name, and "generate" stays as a positional
        // argument.
        if (!parser.parse(
                QStringList{QStringLiteral("orvik-font-cli"), QStringLiteral("generate")} +
                arguments))
            return Failure(parser.errorText());
        return readGenerateOptions(CommandArguments(parser, options), values);
    };
    // The read of all arguments together is the one that fills font.options; the reads below go
    // into a scratch object and only look for the key to blame.
    const Result<void> read = readArguments(font.arguments, font.options);
    if (read)
        return read;
    // Reached only after a failure. The first key that fails without the others is reported at its
    // own line. If each passes alone, the fault lies in their combination, and the first message
    // is reported for the table.
    for (const auto &key : keys) {
        const QString prefix = QStringLiteral("--%1").arg(key.first);
        // The output goes along with every key, so that a missing output is not what makes the key
        // fail.
        QStringList alone{QStringLiteral("--output=") + m_output};
        for (const QString &argument : font.arguments) {
            // The bare form is a flag. The "=" in the other keeps the key "font" from also taking
            // "--font-file=...".
            if (argument == prefix || argument.startsWith(prefix + QLatin1Char('=')))
                alone << argument;
        }
        GenerateOptions values;
        if (const Result<void> keyRead = readArguments(alone, values); !keyRead)
            return fault(key.second, key.first, keyRead.reason());
    }
    return tableFault(read.reason());
}

Result<void> TableReader::read(const toml::table &table, RecipeFont &font) {
    font.name = m_name;
    font.line = m_line;
    // Only a default, which need not be a C identifier; it is checked after the keys, when it is
    // known whether C source is wanted.
    font.cName = m_name;
    const QList<QCommandLineOption> options = recipeOptions();
    QStringList known{kOutput, kCSource, kCName, kStrings};
    for (const QCommandLineOption &option : options)
        known << longName(option);
    QList<QPair<QString, int>> keys;
    QStringList arguments;
    // toml++ keeps a table sorted by key, so the arguments come in the order of the names however
    // the recipe arranges them. Of several faults, the one whose key sorts first is reported.
    for (auto &&[tomlKey, node] : table) {
        const QString key = qt(tomlKey.str());
        const int line = int(tomlKey.source().begin.line);
        Result<void> read;
        if (key == kOutput || key == kCSource || key == kCName || key == kStrings) {
            read = readOwn(key, node, font);
        } else if (const std::optional<QCommandLineOption> option = optionNamed(options, key)) {
            keys.append({key, line});
            read = readOption(*option, key, node, arguments);
        } else {
            const QString meant = closestName(key, known);
            read =
                fault(line, key,
                      meant.isEmpty() ? QStringLiteral("unknown key")
                                      : QStringLiteral("unknown key; did you mean %1?").arg(meant));
        }
        if (!read)
            return read;
    }
    if (m_output.isEmpty())
        return tableFault(QStringLiteral("no output given (output = \"NAME.bin\")"));
    // A name such as "menu-12" is a good TOML key but no C identifier, which matters only once an
    // array has to be named after it.
    if (font.cSource) {
        if (const Result<void> name = checkCIdentifier(font.cName); !name)
            return fault(m_line, kCName,
                         QStringLiteral("the font's name cannot name its array: %1; give one "
                                        "with c-name")
                             .arg(name.reason()));
    }
    // Expanded after the key loop, so these files follow those of a `strings-from` key. Globs keep
    // their order, and within one glob the files are sorted. A glob without a match is an error,
    // not an empty set.
    for (const QString &glob : m_stringGlobs) {
        const QStringList files = globFiles(m_folder, glob);
        if (files.isEmpty())
            return fault(m_stringsLine, kStrings, QStringLiteral("'%1' matches no file").arg(glob));
        for (const QString &file : files)
            arguments << QStringLiteral("--%1=%2").arg(kStringsFrom, file);
    }
    if (!m_stringGlobs.isEmpty())
        keys.append({kStrings, m_stringsLine});
    // readOwn kept the output apart from the options, so it is put in front here. From this point
    // font.arguments is complete, which check needs.
    font.arguments = QStringList{QStringLiteral("--output=") + m_output} + arguments;
    if (Result<void> checked = check(font, keys); !checked)
        return checked;
    // Only the first "=" divides: "--text-file=a=b.txt" gives the key "text-file" and the value
    // "a=b.txt". A flag has no "=", so its value is empty.
    for (const QString &argument : font.arguments) {
        const QString key = argument.section(QLatin1Char('='), 0, 0).mid(2);
        const QString value = argument.section(QLatin1Char('='), 1);
        if (namesInputFile(key) && !font.inputs.contains(value))
            font.inputs << value;
    }
    std::sort(font.inputs.begin(), font.inputs.end());
    return {};
}

// A file's whole text; TOML is UTF-8, which the parser checks.
Result<std::string> readRecipeBytes(const QString &path) {
    const BoundedRead read = readBounded(path, kLargestTextFileBytes);
    if (read.tooLarge)
        return Failure(QStringLiteral("cannot read recipe '%1': the file is too large").arg(path));
    if (!read.ok())
        return Failure(QStringLiteral("cannot read recipe '%1': %2").arg(path, read.error));
    return read.bytes.toStdString();
}

Result<void> readFonts(const toml::table &document, Recipe &recipe) {
    for (auto &&[tomlKey, node] : document) {
        const QString key = qt(tomlKey.str());
        const int line = int(tomlKey.source().begin.line);
        const auto *fonts = node.as_table();
        // A `font` that is not a table gets the same message as a foreign key at the top level.
        if (key != QLatin1String("font") || !fonts)
            return Failure(
                QStringLiteral("%1:%2: %3: unknown key (a recipe holds [font.NAME] tables)")
                    .arg(recipe.path)
                    .arg(line)
                    .arg(key));
        // Fonts are added in the order of their names, not of their place in the file, and the
        // first faulty one ends the read.
        for (auto &&[fontKey, fontNode] : *fonts) {
            const QString name = qt(fontKey.str());
            const auto *table = fontNode.as_table();
            const int fontLine = int(fontKey.source().begin.line);
            if (!table)
                return Failure(QStringLiteral("%1:%2: font.%3: must be a table ([font.%3])")
                                   .arg(recipe.path)
                                   .arg(fontLine)
                                   .arg(name));
            RecipeFont font;
            TableReader reader(recipe.path, recipe.folder, name, fontLine);
            if (Result<void> read = reader.read(*table, font); !read)
                return read;
            recipe.fonts << font;
        }
    }
    // Reached by an empty file and by a [font] table with nothing in it.
    if (recipe.fonts.isEmpty())
        return Failure(
            QStringLiteral("%1: no font in the recipe (add a [font.NAME] table)").arg(recipe.path));
    return {};
}

// The expression Qt makes is anchored at both ends, so "*.po" takes "de.po" but not "de.po.bak".
QRegularExpression segmentPattern(const QString &segment) {
    return QRegularExpression(QRegularExpression::wildcardToRegularExpression(segment));
}

// Uses up one segment per folder level. prefix is the path walked so far, in the form the results
// are to have, while folder is where to look on disk. With no segment left there is nothing to
// name a file, so a pattern that ends in "**" finds none.
void matchSegments(const QDir &folder, const QString &prefix, const QStringList &segments,
                   QStringList &found) {
    if (segments.isEmpty())
        return;
    const QString segment = segments.first();
    const QStringList rest = segments.mid(1);
    if (segment == QLatin1String("**")) {
        matchSegments(folder, prefix, rest, found);
        for (const QString &sub : folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            matchSegments(QDir(folder.filePath(sub)), prefix + sub + QLatin1Char('/'), segments,
                          found);
        return;
    }
    const QRegularExpression pattern = segmentPattern(segment);
    // Only the last segment names files; those before it must be folders to go into. Hidden
    // entries are not asked for, so even "*" passes them over.
    const QDir::Filters filter = rest.isEmpty() ? QDir::Files : QDir::Dirs | QDir::NoDotAndDotDot;
    for (const QString &entry : folder.entryList(filter)) {
        if (!pattern.match(entry).hasMatch())
            continue;
        if (rest.isEmpty())
            found << prefix + entry;
        else
            matchSegments(QDir(folder.filePath(entry)), prefix + entry + QLatin1Char('/'), rest,
                          found);
    }
}

} // namespace

QStringList RecipeFont::outputs() const {
    QStringList files{options.outputPath};
    if (options.reportPath)
        files << *options.reportPath;
    // Dropping one character and adding "h" turns "gen/menu.c" into "gen/menu.h"; readOwn has made
    // sure of the ending.
    if (cSource)
        files << *cSource << cSource->chopped(1) + QLatin1Char('h');
    return files;
}

QStringList RecipeFont::settings() const {
    QStringList kept;
    // Compares the bare name, so "--threads=4" and "--quiet" are both dropped, whatever their
    // value.
    for (const QString &argument : arguments) {
        const QString key = argument.section(QLatin1Char('='), 0, 0).mid(2);
        if (!kRunOnly.contains(key))
            kept << argument;
    }
    // These two never were arguments of generate, so they are added here; without them a change of
    // the C file or its array's name would not show in the settings. The name counts only when C
    // source is written.
    if (cSource)
        kept << QStringLiteral("c-source=") + *cSource << QStringLiteral("c-name=") + cName;
    return kept;
}

QStringList globFiles(const QString &folder, const QString &pattern) {
    const bool absolute = QDir::isAbsolutePath(pattern);
    QStringList segments = pattern.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QStringList found;
    const bool wild = pattern.contains(QLatin1Char('*')) || pattern.contains(QLatin1Char('?')) ||
                      pattern.contains(QLatin1Char('['));
    // A plain path is not matched segment by segment but looked up whole and given back as
    // written, so it may contain "..". It yields one file or none.
    if (!wild) {
        if (QFileInfo(QDir(folder).filePath(pattern)).isFile())
            found << pattern;
        return found;
    }
    // The split drops the empty part before a leading "/", so an absolute pattern starts at the
    // root and gets the "/" back through the prefix. Results of a relative one stay relative to
    // folder.
    matchSegments(QDir(absolute ? QStringLiteral("/") : folder),
                  absolute ? QStringLiteral("/") : QString(), segments, found);
    // A pattern with two "**" can reach one file by several ways. unique drops only neighbours
    // that are equal, so the sort must come first.
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

QStringList recipeOptionKeys() {
    QStringList keys;
    for (const QCommandLineOption &option : recipeOptions())
        keys << longName(option);
    return keys;
}

Result<Recipe> readRecipe(const QString &path) {
    Recipe recipe;
    recipe.path = path;
    recipe.folder = QFileInfo(path).absolutePath();
    const Result<std::string> bytes = readRecipeBytes(path);
    if (!bytes)
        return bytes.failure();
    toml::table document;
    try {
        document = toml::parse(bytes.value(), std::string(path.toStdString()));
    } catch (const toml::parse_error &error) {
        // toml++ throws at the first syntax error; it is turned into a Failure here, so that
        // callers meet one kind of error.
        return Failure(QStringLiteral("%1:%2: %3")
                           .arg(path)
                           .arg(error.source().begin.line)
                           .arg(qt(error.description())));
    }
    if (Result<void> fonts = readFonts(document, recipe); !fonts)
        return fonts.failure();
    return recipe;
}
