#pragma once

#include "base/result.h"
#include "cli/command/numberoption.h"
#include "fontfile/generationrequest.h"
#include "fontfile/generationsettings.h"
#include "format/fontformat.h"
#include "render/rendersettings.h"

#include <QFont>
#include <QSize>
#include <QString>
#include <optional>

// What `generate` (and `fonts`, for the repertoire) is asked for: the option values, read the
// way the window's controls would hold them (a value a control could not hold is an error
// message, never clamped), and the font and repertoire they choose.

struct GenerateOptions {
    QString outputPath;
    QString encodingName = QStringLiteral("ASCII");
    int cellWidth = 32;
    int cellHeight = 32;
    double pointSize = kDefaultPointSize;
    int dotsPerInch = 96;
    int shiftUp = 0;
    // Find the point size and shift that fit the cell, for the file's characters or, with
    // fitTo, for those of that text; then neither --size nor --shift-up is given.
    bool fit = false;
    std::optional<QString> fitTo;

    QString fontFamily; // empty: the default family, or the first family of fontFile
    QString styleName;
    std::optional<QString> fontFile;
    // Faces tried, in this order, for a character the chosen face lacks, before any other.
    QStringList fallbackFontFiles;
    // Only the faces of fontFile and fallbackFontFiles draw, with fixed drawing settings: the
    // process must have called useGivenFontsOnly before its application started.
    bool noHostFonts = false;

    // A custom set: at most one of them is given (an empty --text is an empty set), and
    // with it or alone any named sets (--set), whose characters follow the text's.
    std::optional<QString> text;
    std::optional<QString> textFile;
    QStringList setNames;
    // Files whose strings' characters join the custom set, after the text's (see
    // readSourceStrings).
    QStringList stringsFrom;

    bool quiet = false;
    // A CSV report of every glyph entry, written beside the font.
    std::optional<QString> reportPath;
    // Any glyph from a fallback face, missing, blank or clipped fails the run.
    bool strict = false;
    // Replace an existing file at outputPath even when it is not a font file of this tool.
    bool force = false;
    // Tells what the run would write, from the plan, and writes nothing; outputPath may be
    // empty then.
    bool dryRun = false;
    int threads = 0;      // render threads; 0: renderThreadCount()
    bool verbose = false; // which faces were drawn directly, and why not
    FontFormat::IndexForm index = FontFormat::IndexForm::Dense;
    int bitsPerPixel = FontFormat::kBitsPerPixel;
};

// generate's numbers, each defined once: what its parser accepts, and the range its --help and
// its error line state (the window's controls hold the same, see SettingLimits).
constexpr int kLowestDotsPerInch = 1;
constexpr int kHighestDotsPerInch = 2400;
constexpr int kMostRenderThreads = 256;
// The sides a file holds: the parser takes 256 too, as the cell spin boxes do, for the
// request to refuse it as the window refuses it.
constexpr WholeNumberOption kCellSideOption{
    "cell", "WxH with each side", SettingLimits::kSmallestCellSide, FontFormat::kLargestCellSide};
constexpr DecimalOption kPointSizeOption{"size", "points", 0, SettingLimits::kLargestPointSize};
constexpr WholeNumberOption kDotsPerInchOption{"dpi", "a whole number", kLowestDotsPerInch,
                                               kHighestDotsPerInch};
constexpr WholeNumberOption kThreadCountOption{"thread count", "a whole number", 1,
                                               kMostRenderThreads};
constexpr WholeNumberOption kShiftOption{"shift", "whole pixels", -SettingLimits::kLargestShift,
                                         SettingLimits::kLargestShift};

// "WxH", each side 10 to 256 as the cell spin boxes allow; a side of 256 is then refused as
// the window refuses it, so 10 to 255 is what makes a file.
Result<QSize> parseCellSize(const QString &text);

// 0 to 255.99, kept to two decimals as the point size spin box keeps it.
Result<double> parsePointSize(const QString &text);

Result<int> parseDotsPerInch(const QString &text);

// A whole number of render threads, 1 to 256.
Result<int> parseThreadCount(const QString &text);

// Whole pixels, as the shift box allows.
Result<int> parseShiftUp(const QString &text);

// "dense" or "sparse", in any case.
Result<FontFormat::IndexForm> parseIndexForm(const QString &text);

// 1, 2 or 4.
Result<int> parseBitsPerPixel(const QString &text);

// One of the encoding box's names in any case, with or without "-", "_" or spaces ("gb2312",
// "Gb-2312"), or a spelling other tools use: "Shift_JIS" (or "Shift-JIS") for SJIS,
// "US-ASCII" for ASCII. The name as the encoding box has it.
Result<QString> parseEncodingName(const QString &text);

// Fails unless every name is a named character set's (exact, case-sensitive).
Result<void> checkSetNames(const QStringList &names);

struct ChosenFont {
    QFont font;      // at 24 points, as the window's font starts; the size is set per render
    QString warning; // the family asked for is not installed; names the one drawn instead
    // The family asked for when it is not installed, and the one drawn instead: --strict
    // refuses that.
    QString missingFamily;
    QString substitute;
};

// The rendering font of the options: --font-file loaded first, then --font (any name of the
// family, in any language; or the file's first family, or the default family) with --style
// (see chooseStyle), then each --fallback-font-file, whose
// first families follow the chosen one in the font's families. Fails for a font file that
// cannot be loaded, a style the family does not have. Needs a QGuiApplication.
Result<ChosenFont> chooseFont(const GenerateOptions &options);

// A custom set from --text or --text-file (read as "Abrir Arq." reads it) followed by the
// characters of the strings of each --strings-from, then those of each --set, as the box holds them
// once "Conjunto" has appended those sets (see asCustomBoxText); else the code space of the
// encoding.
// A text file that cannot be read fails.
Result<Repertoire> chooseRepertoire(const GenerateOptions &options);

// The settings the window captures from its controls, for the options' encoding, cell,
// point size, shift and resolution, drawing with font.
GenerationSettings settingsFromOptions(const GenerateOptions &options, const QFont &font);
