/*
 * Defines the options that generate accepts and turns the given values into a GenerateOptions.
 * Table and reading share one set of names, so an option is looked up under the name it was listed
 * with. The reading goes from the output path to the bounded values, then the fit options, the
 * font and text sources and the remaining switches, and stops with a usage error at the first
 * problem it meets. Font and text files are recorded here by path; chooseFont and chooseRepertoire
 * load them later.
 */
#include "cli/options/generatearguments.h"

#include "render/defaultfont.h"

namespace {

// Long names without their dashes, the form in which they are listed and looked up; a message that
// quotes one adds the "--" itself. Several refusals below, and some help texts, spell an option
// out in full instead, so renaming one here means changing those by hand too.
struct OptionNames {
    QString output = QStringLiteral("output");
    QString encoding = QStringLiteral("encoding");
    QString cell = QStringLiteral("cell");
    QString size = QStringLiteral("size");
    QString dpi = QStringLiteral("dpi");
    QString shiftUp = QStringLiteral("shift-up");
    QString fit = QStringLiteral("fit");
    QString fitTo = QStringLiteral("fit-to");
    QString font = QStringLiteral("font");
    QString style = QStringLiteral("style");
    QString fontFile = QStringLiteral("font-file");
    QString fallbackFontFile = QStringLiteral("fallback-font-file");
    QString noHostFonts = QStringLiteral("no-host-fonts");
    QString text = QStringLiteral("text");
    QString textFile = QStringLiteral("text-file");
    QString set = QStringLiteral("set");
    QString stringsFrom = QStringLiteral("strings-from");
    QString quiet = QStringLiteral("quiet");
    QString force = QStringLiteral("force");
    QString report = QStringLiteral("report");
    QString strict = QStringLiteral("strict");
    QString dryRun = QStringLiteral("dry-run");
    QString threads = QStringLiteral("threads");
    QString verbose = QStringLiteral("verbose");
    QString index = QStringLiteral("index");
    QString bpp = QStringLiteral("bpp");
};

// Built during static initialization, since its members are QStrings: another file's static
// initializer must not call generateOptionList or readGenerateOptions, as this object might not
// exist yet.
const OptionNames names;

// The values that must fit the window's controls, then --index and --bpp, the form of the
// file whatever is drawn; the first that does not is the error.
Result<void> readBoundedValues(const CommandArguments &arguments, GenerateOptions &options) {
    // Starts from the sides already in options, so a cell that the reading leaves alone is written
    // back below unchanged. A local is needed because --cell yields one QSize while options keeps
    // width and height apart.
    QSize cell(options.cellWidth, options.cellHeight);
    // Each read in turn (a braced list is evaluated in order); the first failure is the one said.
    const Result<void> reads[] = {
        arguments.read(names.encoding, parseEncodingName, options.encodingName),
        arguments.read(names.cell, parseCellSize, cell),
        arguments.read(names.size, parsePointSize, options.pointSize),
        arguments.read(names.dpi, parseDotsPerInch, options.dotsPerInch),
        arguments.read(names.threads, parseThreadCount, options.threads),
        arguments.read(names.shiftUp, parseShiftUp, options.shiftUp),
        arguments.read(names.index, parseIndexForm, options.index),
        arguments.read(names.bpp, parseBitsPerPixel, options.bitsPerPixel),
    };
    // By now all the reads have run, also those after a failing one, so options may hold later
    // values when a failure is returned. The order of the list decides which failure is said, not
    // the order typed: with "--bpp 3 --encoding FOO" the encoding is named.
    for (const Result<void> &read : reads) {
        if (!read)
            return read;
    }
    // Reached when no read failed. A side may still be one more than a file can hold:
    // parseCellSize lets 256 through, to be refused later as the window refuses it.
    options.cellWidth = cell.width();
    options.cellHeight = cell.height();
    return {};
}

// --fit and --fit-to choose the size and the shift themselves.
Result<void> readFitOptions(const CommandArguments &arguments, GenerateOptions &options) {
    // Both are stored before any check, because the final check against --dry-run in
    // readGenerateOptions looks at them again.
    options.fit = arguments.isSet(names.fit);
    // Kept as an optional, so that presence is what counts: a --fit-to whose text is empty is
    // still a --fit-to in the checks below.
    options.fitTo = arguments.optionalValue(names.fitTo);
    if (!options.fit && !options.fitTo)
        return {};
    // The option to name in the messages of the loop. When that loop runs exactly one of the two
    // is set, as the pair is refused first.
    const QString fit = options.fit ? QStringLiteral("--fit") : QStringLiteral("--fit-to");
    if (options.fit && options.fitTo)
        return Failure(QStringLiteral("--fit and --fit-to cannot be used together"));
    // Being given is enough for a refusal, whatever the value: "--fit --size 24" fails although 24
    // is the default size. With both --size and --shift-up present, --size is the one named.
    for (const QString &chosen : {names.size, names.shiftUp}) {
        if (arguments.isSet(chosen))
            return Failure(QStringLiteral("%1 and --%2 cannot be used together: %1 chooses the "
                                          "size and the shift")
                               .arg(fit, chosen));
    }
    return {};
}

} // namespace

// The list is built anew at each call, and the default font family and the ranges in the help
// texts are taken from the code that applies them, so the help follows a changed limit. An entry
// with a third string, the value's name, takes a value; one without it is a plain switch. Chained
// arg calls fill the lowest placeholder left, so for --cell their order must stay range, refused
// side, highest side.
QList<QCommandLineOption> generateOptionList() {
    return {
        {{QStringLiteral("o"), names.output},
         QStringLiteral("The font file to write."),
         QStringLiteral("OUT.bin")},
        {names.encoding,
         QStringLiteral("ASCII, GB2312, GBK, SJIS (Shift_JIS) or UNICODE, in any case "
                        "(default ASCII)."),
         QStringLiteral("NAME")},
        {names.cell,
         QStringLiteral("Glyph cell in pixels, %1 each way (default 32x32); %2 is refused, as "
                        "the file's header holds at most %3.")
             .arg(kCellSideOption.range())
             .arg(SettingLimits::kLargestCellSide)
             .arg(kCellSideOption.highest),
         QStringLiteral("WxH")},
        {names.size, QStringLiteral("Point size, %1 (default 24).").arg(kPointSizeOption.range()),
         QStringLiteral("POINTS")},
        {names.dpi, QStringLiteral("Resolution of the cell image (default 96)."),
         QStringLiteral("DPI")},
        {names.shiftUp,
         QStringLiteral("Draw the text N pixels higher in the cell, %1 (negative: lower; "
                        "default 0).")
             .arg(kShiftOption.range()),
         QStringLiteral("N")},
        {names.fit,
         QStringLiteral("Choose the largest size, in steps of 0.25 points, and the shift at "
                        "which no glyph is clipped; the summary line ends with the --size and "
                        "--shift-up that reproduce the file.")},
        {names.fitTo,
         QStringLiteral("As --fit, but keep only the characters of TEXT whole; the others may "
                        "be clipped."),
         QStringLiteral("TEXT")},
        {names.font, QStringLiteral("Font family (default %1).").arg(defaultFontFamily()),
         QStringLiteral("FAMILY")},
        {names.style, QStringLiteral("Style name, such as Bold."), QStringLiteral("STYLE")},
        {names.fontFile,
         QStringLiteral("A TTF, OTF or TTC file to load; its first family is used unless "
                        "--font names another."),
         QStringLiteral("PATH")},
        {names.fallbackFontFile,
         QStringLiteral("A TTF, OTF or TTC file whose first face draws what the chosen face "
                        "lacks, before any other face; may be given more than once, the first "
                        "tried first."),
         QStringLiteral("PATH")},
        {names.noHostFonts,
         QStringLiteral("Draw with the faces of --font-file and --fallback-font-file alone, "
                        "under fixed drawing settings, so that the file depends on no installed "
                        "font, locale or fontconfig setting; needs --font-file.")},
        {names.text, QStringLiteral("A custom set: the distinct characters of TEXT."),
         QStringLiteral("TEXT")},
        {names.textFile,
         QStringLiteral("A custom set from a text file (UTF-8 when valid, else GBK); a file "
                        "with a NUL byte is no text and is refused."),
         QStringLiteral("PATH")},
        {names.set,
         QStringLiteral("A custom set of a named character set's characters, after those of "
                        "--text or --text-file; may be given more than once (see the sets "
                        "command)."),
         QStringLiteral("NAME")},
        {names.stringsFrom,
         QStringLiteral("A custom set that also holds the characters of the strings in FILE: "
                        "the literals of a C or C++ source, the translations of a .po or .pot "
                        "file, the string values of a .json file, the lines of a .txt file; may "
                        "be given more than once (see the strings command)."),
         QStringLiteral("FILE")},
        {names.quiet, QStringLiteral("Show no progress.")},
        {names.force,
         QStringLiteral("Replace the file at -o even when it is not a font file of this tool "
                        "(by default such a file is left as it is).")},
        {names.report,
         QStringLiteral("Also write a CSV report of every glyph entry: code, unit, the face that "
                        "drew it, advance, blank, clipped."),
         QStringLiteral("FILE.csv")},
        {names.strict,
         QStringLiteral("Fail, writing nothing, when any glyph comes from a fallback face, is "
                        "missing from every face, is blank or is clipped, or the custom set is "
                        "empty.")},
        {names.dryRun,
         QStringLiteral("Print the glyph count and the exact length of the file, without "
                        "drawing or writing anything (-o is then optional).")},
        {names.threads,
         QStringLiteral("Render on N threads, 1 for one after another (default: 4, or the "
                        "cores it may run on when fewer); "
                        "the file is the same."),
         QStringLiteral("N")},
        {names.verbose,
         QStringLiteral("Say for each face drawn with whether FreeType draws it directly, and "
                        "if not, why.")},
        {names.index,
         QStringLiteral("dense: an entry for every code (default); sparse: entries only for the "
                        "codes the file holds, searched by halves (a small custom set's file "
                        "shrinks by about 320 KiB; readers of dense files refuse it)."),
         QStringLiteral("FORM")},
        {names.bpp,
         QStringLiteral("Bits per pixel: 4 (16 levels, default), 2 (4 levels) or 1 (drawn "
                        "without antialiasing, for monochrome screens)."),
         QStringLiteral("BITS")},
    };
}

// On failure options is left partly filled and must not be used for a generation. Checks that need
// a loaded font are not made here, such as whether --font names a family of the given files.
Result<void> readGenerateOptions(const CommandArguments &arguments, GenerateOptions &options) {
    // Comes first so that a stray word is what gets reported: an unquoted "--text hello world"
    // leaves "world" over, and that is named rather than, say, a missing output file.
    if (!arguments.positional().isEmpty())
        return Failure(
            QStringLiteral("unexpected argument '%1'").arg(arguments.positional().first()));
    options.outputPath = arguments.value(names.output);
    // Read ahead of the other switches because the next check depends on it.
    options.dryRun = arguments.isSet(names.dryRun);
    // An empty path counts as none given, so -o with an empty value is refused as well. A dry run
    // may go without a path, as it writes nothing.
    if (options.outputPath.isEmpty() && !options.dryRun)
        return Failure(QStringLiteral("no output file given (use -o OUT.bin)"));
    // Malformed values are reported before options that exclude one another: "--bpp 3 --fit --size
    // 20" is refused for its bits per pixel, not for the pair.
    if (Result<void> read = readBoundedValues(arguments, options); !read)
        return read;
    if (Result<void> read = readFitOptions(arguments, options); !read)
        return read;
    // chooseRepertoire takes the text when both are present and would pass over the file without a
    // word. --set and --strings-from need no such check, since their characters are added to
    // whichever of the two was given.
    if (arguments.isSet(names.text) && arguments.isSet(names.textFile))
        return Failure(QStringLiteral("--text and --text-file cannot be used together"));
    // An empty family stands for no choice: chooseFont then takes the first family of the font
    // file, or the default family when there is no file.
    options.fontFamily = arguments.value(names.font);
    options.styleName = arguments.value(names.style);
    options.fontFile = arguments.optionalValue(names.fontFile);
    // The order must be kept, as chooseFont hands the families to Qt in this order and Qt tries
    // them one after another.
    options.fallbackFontFiles = arguments.values(names.fallbackFontFile);
    options.noHostFonts = arguments.isSet(names.noHostFonts);
    // A fallback file alone does not satisfy this. That the chosen family really belongs to the
    // given files can be told once they are loaded, so chooseFont checks it.
    if (options.noHostFonts && !options.fontFile)
        return Failure(QStringLiteral("--no-host-fonts needs --font-file: it draws with the given "
                                      "font files alone"));
    // Optional rather than plain strings, because chooseRepertoire asks whether they were given:
    // an empty --text still makes a custom set, one with no characters from it, while no source at
    // all leaves the default repertoire.
    options.text = arguments.optionalValue(names.text);
    options.textFile = arguments.optionalValue(names.textFile);
    options.setNames = arguments.values(names.set);
    options.stringsFrom = arguments.values(names.stringsFrom);
    // chooseRepertoire looks each set up by name without a check of its own, so an unknown name
    // has to be stopped here.
    if (Result<void> sets = checkSetNames(options.setNames); !sets)
        return sets;
    options.quiet = arguments.isSet(names.quiet);
    options.reportPath = arguments.optionalValue(names.report);
    // No --report means no report is wanted; an empty name is a request that cannot be met, and is
    // refused instead of being taken for the first case.
    if (options.reportPath && options.reportPath->isEmpty())
        return Failure(QStringLiteral("--report needs a file name"));
    options.strict = arguments.isSet(names.strict);
    options.force = arguments.isSet(names.force);
    options.verbose = arguments.isSet(names.verbose);
    // Each needs the glyphs drawn, and --report writes a file.
    const char *const drawing = options.reportPath ? "--report"
                                : options.strict   ? "--strict"
                                : options.fit      ? "--fit"
                                : options.fitTo    ? "--fit-to"
                                                   : nullptr;
    // One conflict is named even if there are several, in the order tested above: a dry run with
    // both --strict and --fit is refused for --strict. --quiet, --force and --verbose are accepted
    // with a dry run.
    if (options.dryRun && drawing)
        return Failure(
            QStringLiteral("--dry-run draws and writes nothing: it cannot be used with %1")
                .arg(QLatin1String(drawing)));
    return {};
}
