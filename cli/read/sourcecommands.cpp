/*
 * Turns a font file into material for a C build: its bytes or its Unicode map as an array, or
 * texts as string literals in its encoding. Each command's read function checks the arguments and
 * gives back a usage error or a closure holding a copy of the values; the closure's run function
 * then does the work. A run first refuses an output that is also an input, then loads the font
 * through readValidFont, then writes. exportCSource enters at the run step, so its caller must
 * have made the checks that the read step makes.
 */
#include "cli/read/sourcecommands.h"

#include "cli/command/exitstatus.h"
#include "cli/command/interrupts.h"
#include "cli/read/csource.h"
#include "cli/read/fontdescription.h"
#include "cli/read/readinput.h"
#include "fileio/filewriter.h"
#include "fileio/outputfile.h"
#include "format/encodings.h"
#include "format/textcomposer.h"
#include "format/unicodemap.h"
#include "text/sourcestrings.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <algorithm>
#include <optional>

namespace {

// ---- export ------------------------------------------------------------------------------

struct ExportOptionNames {
    QString c = QStringLiteral("c");
    QString unicodeMap = QStringLiteral("unicode-map");
    QString progmem = QStringLiteral("progmem");
    QString name = QStringLiteral("name");
    QString output = QStringLiteral("output");
};

// Shared by exportCommand, which declares the options, and readExport, which looks them up, so the
// two cannot disagree on a spelling.
const ExportOptionNames exportNames;

// Filled in by readExport or exportCSource and then passed on as const. The paths decide the form
// of the output, so headerPath has to be set for C source and left empty otherwise.
struct ExportValues {
    QString path;
    QString sourcePath; // NAME.c, or the binary map
    QString headerPath; // NAME.h beside it; empty for a binary map
    QString name;
    bool unicodeMap = false;
    bool progmem = false;
};

// The empty header path is the one mark of a binary map. name and progmem have no effect then, and
// readExport refuses the options that set them.
bool isBinary(const ExportValues &values) {
    return values.headerPath.isEmpty();
}

// Bytes formatted at a time, whole lines, so that a large file is written as it is formatted.
constexpr int kExportChunk = kCArrayBytesPerLine * 4096;

// "the Orvik Font file font.bin (GB2312, cell 16 x 16, 8272 glyphs)": the file by its name
// alone, so that the source does not depend on where it was made. A file of another depth or
// with a sparse index says so, as its reader must know them.
QString fileDescription(const QString &path, const FontReader &font) {
    const StoredHeader &header = font.header();
    // Stays empty for a dense file of the usual depth, so the text ends right after the glyph
    // count; for a sparse one of that depth it ends "8272 glyphs, sparse index)".
    QString form;
    if (header.bitsPerPixel != FontFormat::kBitsPerPixel)
        form += QStringLiteral(", %1 bit%2 per pixel")
                    .arg(header.bitsPerPixel)
                    .arg(header.bitsPerPixel == 1 ? "" : "s");
    if (font.isSparse())
        form += QStringLiteral(", sparse index");
    return QStringLiteral("the Orvik Font file %1 (%2, cell %3 x %4, %5 glyphs%6)")
        .arg(QFileInfo(path).fileName(), encodingNameOf(header.encodingId))
        .arg(header.glyphWidth)
        .arg(header.glyphHeight)
        .arg(header.glyphCount)
        .arg(form);
}

// The header path needs the check too, since it is derived and not typed by the user: exporting a
// font named font.h to font.c would put the header over the font. The empty header path of a
// binary map is skipped.
Result<void> checkExportPaths(const ExportValues &values) {
    for (const QString &output : {values.sourcePath, values.headerPath})
        if (!output.isEmpty() && isSameFile(output, values.path))
            return Failure(QStringLiteral("the output '%1' is the font file '%2'; writing it "
                                          "would replace the font")
                               .arg(output, values.path));
    return {};
}

// For a font the fields stay as CArrayForm sets them; a map names its own open functions instead.
// Both the .c and the .h are written from this one result, so they agree on the form.
CArrayForm formOf(const ExportValues &values) {
    CArrayForm form;
    if (values.unicodeMap) {
        form.openMemory = "orvik_font_map_open_memory";
        form.openCallback = "orvik_font_map_open";
        form.opened = "&map";
    }
    form.progmem = values.progmem;
    return form;
}

Result<void> writeSource(OutputFile &source, const ExportValues &values, const QByteArray &bytes,
                         const QString &about) {
    // The header goes in by its file name without the directory, because the two files lie side by
    // side.
    Result<void> written = source.write(cArrayOpening(
        values.name, QFileInfo(values.headerPath).fileName(), bytes.size(), about, formOf(values)));
    // A chunk is a whole number of lines, so each one starts at the beginning of a line and the
    // pieces join without a seam. An array of 10000 lines goes out as 4096, 4096 and 1808 lines.
    // The loop ends at the first failed write, and the closing is then left out.
    for (int at = 0; written && at < bytes.size(); at += kExportChunk)
        written = source.write(
            cArrayBytes(bytes.constData() + at, std::min(kExportChunk, bytes.size() - at)));
    if (written)
        written = source.write(cArrayClosing());
    return written;
}

// A binary map, written complete and put in place unless a stop was asked for meanwhile.
Result<void> writeBinary(const ExportValues &values, const QByteArray &bytes, bool &cancelled) {
    OutputFile file(values.sourcePath);
    Result<void> written = file.open();
    if (written)
        written = file.write(bytes);
    if (!written)
        return written;
    // The stop is looked for once, after the last write and before the commit. A cancelled run
    // returns success with the flag set, so the caller has to look at the flag as well as the
    // result.
    cancelled = interruptRequested();
    return cancelled ? Result<void>() : file.commit();
}

// Writes NAME.c and NAME.h complete, then puts them in place together (see commitTogether),
// unless a stop was asked for meanwhile (cancelled is then set); a failure (nothing has changed
// then) has the reason, and failedPath names the file. A binary map is the one file.
Result<void> writeExport(const ExportValues &values, const FontReader &font, QString &failedPath,
                         bool &cancelled) {
    QString about = fileDescription(values.path, font);
    // These bytes are used for both the array and the size given in the header, so the two files
    // always describe the same data.
    const QByteArray bytes = values.unicodeMap ? unicodeMapBytes(font) : font.bytes();
    if (values.unicodeMap)
        about = QStringLiteral("the Unicode map of ") + about;
    // Set ahead of the steps that can fail, so that an early return already names the file being
    // worked on. It moves to the header before that is opened.
    failedPath = values.sourcePath;
    if (isBinary(values))
        return writeBinary(values, bytes, cancelled);
    // The header is named by the source's name, not by the user: a link there is replaced.
    OutputFile source(values.sourcePath), header(values.headerPath, OutputFile::Links::Replace);
    Result<void> written = source.open();
    if (written)
        written = writeSource(source, values, bytes, about);
    if (written) {
        failedPath = values.headerPath;
        written = header.open();
    }
    if (written)
        written = header.write(cArrayHeader(values.name, bytes.size(), about, formOf(values)));
    if (!written)
        return written;
    // Both files are complete here but neither is in place, so a stop at this point leaves an
    // earlier pair as it was.
    cancelled = interruptRequested();
    if (cancelled)
        return {};
    // A failure here may concern either file, so the name comes from the commit itself and
    // replaces the one set above.
    const CommitFailure failure = commitTogether({&header, &source});
    failedPath = failure.fileName;
    if (failure.failed())
        return Failure(failure.reason);
    return {};
}

// The path check comes before the font is read, and the font is checked before any output is
// opened, so a refused run leaves the outputs alone. Problems of the font have already been
// printed when readValidFont gives nothing.
int runExport(const ExportValues &values, CommandStreams &streams) {
    if (const Result<void> ownFiles = checkExportPaths(values); !ownFiles)
        return failWith(streams.err, ownFiles.reason());
    const std::optional<FontReader> valid = readValidFont(values.path, streams.err);
    if (!valid)
        return ExitStatus::kFailure;
    const FontReader &font = *valid;
    // A map leads from characters to codes, which has a use only where the two differ, as in the
    // double-byte encodings. The added "n" makes the message read "an ASCII file" but "a UNICODE
    // file".
    if (values.unicodeMap && font.header().codeClass != DoubleByteClass)
        return failWith(
            streams.err,
            QStringLiteral("'%1' is a%2 %3 file: its codes are the characters, so it "
                           "needs no Unicode map")
                .arg(values.path,
                     font.header().encodingId == UnicodeEncoding ? QString() : QStringLiteral("n"),
                     encodingNameOf(font.header().encodingId)));
    QString failedPath;
    bool cancelled = false;
    const Result<void> written = writeExport(values, font, failedPath, cancelled);
    // Has to come before the test of written: a cancelled export returns a success and would
    // otherwise end with the success status.
    if (cancelled)
        return cancelledRun(streams.err);
    if (!written)
        return failWith(streams.err, cannotWrite(failedPath, written.reason()));
    return ExitStatus::kSuccess;
}

CommandRun readExport(const CommandArguments &arguments) {
    ExportValues values;
    const Result<QString> file = takeFontFileArgument(arguments.positional());
    if (!file)
        return usageErrorOf(file.reason());
    values.path = file.value();
    values.unicodeMap = arguments.isSet(exportNames.unicodeMap);
    values.progmem = arguments.isSet(exportNames.progmem);
    // Equal flags mean both forms or neither. With both set unicodeMap is true and the message
    // asks for one form; with both unset it says that none was given.
    if (arguments.isSet(exportNames.c) == values.unicodeMap)
        return usageErrorOf(values.unicodeMap
                                ? QStringLiteral("give one form: --c or --unicode-map")
                                : QStringLiteral("no form given (use --c or --unicode-map)"));
    values.sourcePath = arguments.value(exportNames.output);
    if (values.sourcePath.isEmpty())
        return usageErrorOf(values.unicodeMap
                                ? QStringLiteral("no output file given (use -o MAP)")
                                : QStringLiteral("no output file given (use -o NAME.c)"));
    // The ending is compared with case, so OUT.C counts as a binary map, or as an error with --c.
    // A file named just ".c" is refused in either form, because nothing stands before the ending
    // to name the array or the header.
    const bool source = values.sourcePath.endsWith(QLatin1String(".c"));
    if ((source && QFileInfo(values.sourcePath).fileName() == QLatin1String(".c")) ||
        (!source && !values.unicodeMap))
        return usageErrorOf(QStringLiteral("the output '%1' is not a .c file (its header is "
                                           "written beside it as .h)")
                                .arg(values.sourcePath));
    // Both options shape C source and would have no effect on a binary map, so they are refused
    // instead of ignored. When both are given, the message names --progmem.
    if (!source && (values.progmem || arguments.isSet(exportNames.name)))
        return usageErrorOf(
            QStringLiteral("--%1 is for C source: the output '%2' is a binary map (name it "
                           "NAME.c for C source)")
                .arg(values.progmem ? exportNames.progmem : exportNames.name, values.sourcePath));
    // headerPath is still empty here, which is what makes the run write a binary map.
    if (!source)
        return runOf([values](CommandStreams &streams) { return runExport(values, streams); });
    // Drops the "c" and keeps the dot: out/font.c gives out/font.h. This holds because the path is
    // known to end in .c.
    values.headerPath = values.sourcePath.chopped(1) + QLatin1Char('h');
    const bool named = arguments.isSet(exportNames.name);
    // The complete base name reaches to the last dot, so font.16.c gives "font.16". That is no C
    // identifier, and the error below then suggests --name.
    values.name =
        named ? arguments.value(exportNames.name) : QFileInfo(values.sourcePath).completeBaseName();
    if (const Result<void> name = checkCIdentifier(values.name); !name)
        return usageErrorOf(named ? QStringLiteral("invalid --name: %1").arg(name.reason())
                                  : QStringLiteral("the output's name cannot name the array: "
                                                   "%1; give one with --name")
                                        .arg(name.reason()));
    // The values are captured by copy, since the local ones are gone by the time the run is
    // called.
    return runOf([values](CommandStreams &streams) { return runExport(values, streams); });
}

// ---- encode ------------------------------------------------------------------------------

struct EncodeOptionNames {
    QString text = QStringLiteral("text");
    QString stringsFile = QStringLiteral("strings-file");
    QString output = QStringLiteral("output");
    QString name = QStringLiteral("name");
};

const EncodeOptionNames encodeNames;

// After readEncode exactly one of text and stringsFile is set, and outputPath is set whenever
// stringsFile is. runEncode and stringsHeader dereference them without a test on the strength of
// that. The prefix is filled in only together with stringsFile.
struct EncodeValues {
    QString path;
    std::optional<QString> text;
    std::optional<QString> stringsFile;
    std::optional<QString> outputPath;
    QString prefix; // of the header's macros
};

// What the font cannot show of the texts: the characters its encoding cannot write (written
// as the gap's bytes, or left out without one) and those it has no glyph for, a line each.
void warnAboutCharacters(const FontReader &font, const QList<uint> &unwritable,
                         const QString &texts, const QByteArray &gap, QTextStream &err) {
    const int encodingId = font.header().encodingId;
    if (!unwritable.isEmpty())
        printWarning(err, charactersLine(
                              unwritable,
                              gap.isEmpty() ? QStringLiteral("that %1 cannot write, left out")
                                                  .arg(encodingNameOf(encodingId))
                                            : QStringLiteral("that %1 cannot write, written as %2, "
                                                             "which the file has no glyph for (a "
                                                             "gap, as render draws them)")
                                                  .arg(encodingNameOf(encodingId),
                                                       QString::fromLatin1(cStringLiteral(gap)))));
    // A character already named as unwritable is left out here, so it does not get a second
    // warning. Repeats are dropped too, and the rest keep the order in which they were found.
    QList<uint> missing;
    for (const uint character : composeText(font, texts).missing)
        if (!unwritable.contains(character) && !missing.contains(character))
            missing.append(character);
    if (!missing.isEmpty())
        printWarning(
            err, charactersLine(missing, QStringLiteral("not in the font file, drawn as gaps")));
}

// Merges the lists of several strings into one, with each character once and in order of first
// appearance, so the warning names it a single time.
void addUnwritable(QList<uint> &all, const QList<uint> &more) {
    for (const uint character : more)
        if (!all.contains(character))
            all.append(character);
}

// A string's name as the macro's end: ASCII letters and digits in capitals, every other run of
// characters one '_', none at either end.
QString macroPart(const QString &name) {
    // An underscore is added only after a kept character, which drops leading runs and joins
    // longer ones; the loop at the end removes a trailing one. " menu.file--open!" becomes
    // MENU_FILE_OPEN. An underscore in the name is treated like any other separator, so "a__b"
    // becomes A_B. Without an ASCII letter or digit the result is empty, and callers have to deal
    // with that.
    QString part;
    for (const QChar c : name) {
        // Qt counts letters such as é as letters too, so the limit to ASCII is tested separately:
        // "café" gives CAF.
        const bool kept = c.unicode() < 0x80 && c.isLetterOrNumber();
        if (kept)
            part += c.toUpper();
        else if (!part.isEmpty() && !part.endsWith(QLatin1Char('_')))
            part += QLatin1Char('_');
    }
    while (part.endsWith(QLatin1Char('_')))
        part.chop(1);
    return part;
}

// When error is set the other fields are unfinished and must not be used; runEncode tests it
// first.
struct StringsHeader {
    QByteArray text;
    QList<uint> unwritable;
    QString shown; // every string, for the glyphs the font lacks
    QString error;
};

// Builds the whole header in memory, so an unusable name in the last string is found before the
// output file is touched. It stops at the first such name.
StringsHeader stringsHeader(const EncodeValues &values, const FontReader &font,
                            const SourceStrings &strings, const QByteArray &gap) {
    StringsHeader header;
    const int encodingId = font.header().encodingId;
    const QString file = *values.stringsFile;
    // Made from the file name with its ending: menu-text.h gives MENU_TEXT_H.
    const QString guard = macroPart(QFileInfo(*values.outputPath).fileName());
    QString text =
        QStringLiteral("/* The strings of %1 in the encoding of %2 (%3), written by orvik-font-cli "
                       "encode.\n * Each is a macro: %4_ and the string's name in capitals, every "
                       "run of other characters\n * one '_' (a catalogue entry by its msgctxt and "
                       "msgid, a JSON value by its key path,\n * a text file's line by LINE_ and "
                       "its number). */\n#ifndef %5\n#define %5\n\n")
            .arg(QFileInfo(file).fileName(), QFileInfo(values.path).fileName(),
                 encodingNameOf(encodingId), values.prefix, guard);
    // Keeps the string behind each macro, so that a clash can be reported with the earlier name
    // and line. "file.open" and "file-open" clash, as both end in FILE_OPEN, and a second #define
    // would redefine the first.
    QHash<QString, SourceString> named;
    for (const SourceString &string : strings.strings) {
        const QString part = macroPart(string.name);
        const QString where = QStringLiteral("%1:%2").arg(file).arg(string.line);
        if (part.isEmpty()) {
            header.error = QStringLiteral("%1: the string named '%2' has no name in C: it holds "
                                          "no ASCII letter or digit")
                               .arg(where, string.name);
            return header;
        }
        const QString macro = values.prefix + QLatin1Char('_') + part;
        if (named.contains(macro)) {
            header.error = QStringLiteral("%1: '%2' and '%3' (line %4) both make the name %5")
                               .arg(where, string.name, named.value(macro).name)
                               .arg(named.value(macro).line)
                               .arg(macro);
            return header;
        }
        named.insert(macro, string);
        const EncodedText encoded = encodeForFile(encodingId, string.text, gap);
        addUnwritable(header.unwritable, encoded.unwritable);
        // Gathered into one text, so the check for missing glyphs runs once over all the strings.
        header.shown += string.text;
        text += QStringLiteral("#define %1 %2\n")
                    .arg(macro, QString::fromLatin1(cStringLiteral(encoded.bytes)));
    }
    // The opening comment can carry file names with non-ASCII characters, hence UTF-8. The strings
    // themselves are unaffected, as their literals hold other bytes as hex escapes.
    header.text = (text + QStringLiteral("\n#endif\n")).toUtf8();
    return header;
}

Result<void> checkEncodePaths(const EncodeValues &values) {
    if (!values.outputPath)
        return {};
    for (const QString &input : {values.path, values.stringsFile.value_or(QString())}) {
        if (!input.isEmpty() && isSameFile(*values.outputPath, input))
            return Failure(
                QStringLiteral("the output '%1' is the input '%2'; writing it would replace it")
                    .arg(*values.outputPath, input));
    }
    return {};
}

int runEncode(const EncodeValues &values, CommandStreams &streams) {
    if (const Result<void> ownFile = checkEncodePaths(values); !ownFile)
        return failWith(streams.err, ownFile.reason());
    const std::optional<FontReader> valid = readValidFont(values.path, streams.err);
    if (!valid)
        return ExitStatus::kFailure;
    const FontReader &font = *valid;
    // What the encoding cannot write is written as bytes the display draws as a gap, as the
    // preview (render) draws it.
    const QByteArray gap = gapBytes(font);
    // Both branches below fill these three, so the output and the warnings after them need not
    // know where the texts came from.
    QByteArray written;
    QList<uint> unwritable;
    QString shown;
    if (values.stringsFile) {
        const SourceStrings strings = readSourceStrings(*values.stringsFile);
        if (!strings.ok())
            return failWith(streams.err, strings.error);
        const StringsHeader header = stringsHeader(values, font, strings, gap);
        if (!header.error.isEmpty())
            return failWith(streams.err, header.error);
        written = header.text;
        unwritable = header.unwritable;
        shown = header.shown;
    } else {
        const EncodedText encoded = encodeForFile(font.header().encodingId, *values.text, gap);
        written = cStringLiteral(encoded.bytes) + '\n';
        unwritable = encoded.unwritable;
        shown = *values.text;
    }
    // The output comes before the warnings. If the file cannot be written, the run ends here and
    // the warnings are not printed, as they would speak of an output that does not exist.
    if (values.outputPath) {
        if (const Result<void> put = writeFileBytes(*values.outputPath, written); !put)
            return failWith(streams.err, cannotWrite(*values.outputPath, put.reason()));
    } else {
        // Latin-1 is enough because only --text gets here, and its literal is ASCII. A strings
        // header, which may hold UTF-8, requires -o and takes the other branch.
        streams.out << QString::fromLatin1(written);
        // Flushed before the warnings go to the error stream, so that on a shared terminal the
        // literal is shown first.
        streams.out.flush();
    }
    // Characters that cannot be shown are warnings and do not change the exit status.
    warnAboutCharacters(font, unwritable, shown, gap, streams.err);
    return ExitStatus::kSuccess;
}

CommandRun readEncode(const CommandArguments &arguments) {
    EncodeValues values;
    const Result<QString> file = takeFontFileArgument(arguments.positional());
    if (!file)
        return usageErrorOf(file.reason());
    values.path = file.value();
    values.text = arguments.optionalValue(encodeNames.text);
    values.stringsFile = arguments.optionalValue(encodeNames.stringsFile);
    values.outputPath = arguments.optionalValue(encodeNames.output);
    // An absent -o means standard output, while one given with an empty name is an error; the
    // optional keeps the two apart.
    if (values.outputPath && values.outputPath->isEmpty())
        return usageErrorOf(QStringLiteral("-o needs a file name"));
    if (values.text && values.stringsFile)
        return usageErrorOf(QStringLiteral("--text and --strings-file cannot be used together"));
    if (!values.text && !values.stringsFile)
        return usageErrorOf(
            QStringLiteral("no text given (use --text TEXT or --strings-file FILE)"));
    if (values.stringsFile) {
        if (!values.outputPath)
            return usageErrorOf(
                QStringLiteral("--strings-file writes a header: give it with -o NAME.h"));
        // A source's literals have no names to give the macros.
        if (stringsKindOf(*values.stringsFile) == StringsKind::CSource)
            return usageErrorOf(QStringLiteral("--strings-file takes a .po, .pot, .json or .txt "
                                               "file, whose strings have names"));
        const bool named = arguments.isSet(encodeNames.name);
        // A given name is taken as it stands, without capitals. A derived one goes through
        // macroPart, so ui-text.h gives UI_TEXT.
        values.prefix = named ? arguments.value(encodeNames.name)
                              : macroPart(QFileInfo(*values.outputPath).completeBaseName());
        // Checking the prefix is enough for all the macros: what follows it is an underscore and
        // then capitals, digits and underscores, which may stand anywhere after the start of an
        // identifier. An output named 2nd.h gives 2ND, which is refused for its leading digit.
        if (const Result<void> name = checkCIdentifier(values.prefix); !name)
            return usageErrorOf(named ? QStringLiteral("invalid --name: %1").arg(name.reason())
                                      : QStringLiteral("the output's name cannot start the macros' "
                                                       "names: %1; give one with --name")
                                            .arg(name.reason()));
    } else if (arguments.isSet(encodeNames.name)) {
        // A single text is written as a bare literal without a macro, so a name would have no
        // effect.
        return usageErrorOf(QStringLiteral("--name names the macros of --strings-file"));
    }
    return runOf([values](CommandStreams &streams) { return runEncode(values, streams); });
}

} // namespace

// Neither argument is checked here: sourcePath must end in ".c", as its last character is replaced
// to name the header, and name must be a valid C identifier. The unicodeMap and progmem flags keep
// their false defaults, so the font's own bytes are written as an ordinary array. Errors go to
// streams.err, and the return value is the exit status.
int exportCSource(const QString &fontPath, const QString &sourcePath, const QString &name,
                  CommandStreams &streams) {
    ExportValues values;
    values.path = fontPath;
    values.sourcePath = sourcePath;
    values.headerPath = sourcePath.chopped(1) + QLatin1Char('h');
    values.name = name;
    return runExport(values, streams);
}

Command exportCommand() {
    Command command;
    command.name = QStringLiteral("export");
    command.summary = QStringLiteral(
        "Write a font file as C source, or its Unicode map, to link or flash into firmware.");
    command.usage = QStringLiteral("FILE (--c | --unicode-map) [--progmem] [--name NAME] -o OUT");
    // States rules that readExport and writeExport carry out, so a change to either has to be made
    // here too.
    command.description = QStringLiteral(
        "Writes the font file as a C array: NAME.c holds const unsigned char NAME[] (its bytes, "
        "four-byte aligned) and NAME.h beside it declares it with #define NAME_SIZE, so that "
        "orvik_font_open_memory(&font, NAME, NAME_SIZE) opens it. NAME is the output's name "
        "unless --name gives one; it must be a C identifier. With --progmem the array goes to "
        "an AVR's program memory and the header defines NAME_read, a memcpy_P read callback: "
        "orvik_font_open(&font, NAME_read, NULL, NAME_SIZE) opens it. With --unicode-map the "
        "output is the Unicode map of a GB2312, GBK or SJIS file instead, the table the display "
        "side's LVGL driver finds a character's code in: binary, or C source and header when "
        "OUT ends in .c. C source and header are replaced together, and only when both are "
        "complete. A font file with problems is refused, one line each (exit status 1).");
    // Entries with a third string take a value, which readExport reads with value(); the others
    // are flags that it tests with isSet(). The output has a short and a long name and is looked
    // up by the long one.
    command.options = {
        {exportNames.c, QStringLiteral("Write the font as C source.")},
        {exportNames.unicodeMap,
         QStringLiteral("Write the Unicode map of a GB2312, GBK or SJIS file (binary, or C source "
                        "for OUT.c).")},
        {exportNames.progmem,
         QStringLiteral("Put the array in an AVR's program memory, read through NAME_read.")},
        {exportNames.name, QStringLiteral("The array's name (default: the output's name)."),
         QStringLiteral("NAME")},
        {{QStringLiteral("o"), exportNames.output},
         QStringLiteral("The file to write; the .h of a .c goes beside it."),
         QStringLiteral("OUT")},
    };
    command.arguments = fileArgument(QStringLiteral("The font file to export."));
    command.read = readExport;
    return command;
}

Command encodeCommand() {
    Command command;
    command.name = QStringLiteral("encode");
    command.summary = QStringLiteral("Print a text as a C string in a font file's encoding.");
    command.usage = QStringLiteral("FILE (--text TEXT | --strings-file FILE -o NAME.h) [options]");
    // The naming rules told here are those of macroPart and stringsHeader, and the text has to
    // change along with them.
    command.description = QStringLiteral(
        "Prints the text as one C string literal in the bytes a display reads with this font "
        "file: GB2312, GBK or Shift-JIS as the tool's tables write them, UTF-8 for a UNICODE "
        "file, ASCII for an ASCII file. Bytes outside printable ASCII are hex escapes, and the "
        "literal is split where a digit would run on into one. A character the encoding cannot "
        "write is written as the bytes of a code the file leaves empty, so that a display draws "
        "it as a gap of half a cell, as render does (left out only when the file has no empty "
        "code). A warning names each such character, and each one the file has no glyph or "
        "space for (a display draws a gap). With --strings-file the output is a C header of one "
        "macro per string, each a literal in the font's encoding: each translation of a .po or "
        ".pot file (named by its msgctxt and msgid), each string value of a .json file (by its "
        "key path), each line of a .txt file (LINE_ and its number). A macro's name is the "
        "prefix (--name, else the output's name in capitals), '_' and the string's name with "
        "ASCII letters and digits in capitals and every run of other characters one '_'; a name "
        "left empty, or two strings with one name, is an error. -o writes the output to a file, "
        "replaced only when complete. A font file with problems is refused, one line each (exit "
        "status 1).");
    // Each of these takes a value. The first three are read as optionals, so that readEncode can
    // tell which were given, while the name is tested with isSet().
    command.options = {
        {encodeNames.text, QStringLiteral("The text to encode."), QStringLiteral("TEXT")},
        {encodeNames.stringsFile,
         QStringLiteral("Write a header of the strings of a .po, .pot, .json or .txt file."),
         QStringLiteral("FILE")},
        {{QStringLiteral("o"), encodeNames.output},
         QStringLiteral("Write to FILE instead of standard output."),
         QStringLiteral("FILE")},
        {encodeNames.name,
         QStringLiteral("With --strings-file, the macros' prefix (default: the output's name in "
                        "capitals)."),
         QStringLiteral("NAME")},
    };
    command.arguments = fileArgument(QStringLiteral("The font file whose encoding to use."));
    command.read = readEncode;
    return command;
}
