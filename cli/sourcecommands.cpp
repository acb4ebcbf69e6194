#include "cli/sourcecommands.h"

#include "cli/csource.h"
#include "cli/exitstatus.h"
#include "cli/fontwords.h"
#include "cli/interrupts.h"
#include "cli/readinput.h"
#include "format/outputfile.h"
#include "format/textcomposer.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <optional>

namespace {

// ---- export ------------------------------------------------------------------------------

struct ExportOptionNames {
    QString c = QStringLiteral("c");
    QString name = QStringLiteral("name");
    QString output = QStringLiteral("output");
};

const ExportOptionNames exportNames;

struct ExportValues {
    QString path;
    QString sourcePath; // NAME.c
    QString headerPath; // NAME.h beside it
    QString name;
};

// Bytes formatted at a time, whole lines, so that a large file is written as it is formatted.
constexpr int kExportChunk = kCArrayBytesPerLine * 4096;

// "the Orvik Font file font.bin (GB2312, cell 16 x 16, 8272 glyphs)": the file by its name
// alone, so that the source does not depend on where it was made.
QString fileDescription(const QString &path, const FontReader &font) {
    const StoredHeader &header = font.header();
    return QStringLiteral("the Orvik Font file %1 (%2, cell %3 x %4, %5 glyphs)")
        .arg(QFileInfo(path).fileName(), encodingNameOf(header.encodingId))
        .arg(header.glyphWidth)
        .arg(header.glyphHeight)
        .arg(header.glyphCount);
}

QString exportSameFileRefusal(const ExportValues &values) {
    for (const QString &output : {values.sourcePath, values.headerPath})
        if (isSameFile(output, values.path))
            return QStringLiteral("the output '%1' is the font file '%2'; writing it would "
                                  "replace the font")
                .arg(output, values.path);
    return QString();
}

QString writeSource(OutputFile &source, const ExportValues &values, const FontReader &font,
                    const QString &about) {
    const QByteArray &bytes = font.bytes();
    QString reason = source.write(
        cArrayOpening(values.name, QFileInfo(values.headerPath).fileName(), bytes.size(), about));
    for (int at = 0; reason.isEmpty() && at < bytes.size(); at += kExportChunk)
        reason = source.write(
            cArrayBytes(bytes.constData() + at, std::min(kExportChunk, bytes.size() - at)));
    if (reason.isEmpty())
        reason = source.write(cArrayClosing());
    return reason;
}

// Writes NAME.c and NAME.h complete, then puts them in place together (see commitTogether),
// unless a stop was asked for meanwhile (cancelled is then set); the reason when that failed
// (nothing has changed then), or an empty string. failedPath names the file.
QString writeExport(const ExportValues &values, const FontReader &font, QString &failedPath,
                    bool &cancelled) {
    const QString about = fileDescription(values.path, font);
    OutputFile source(values.sourcePath), header(values.headerPath);
    failedPath = values.sourcePath;
    QString reason = source.open();
    if (reason.isEmpty())
        reason = writeSource(source, values, font, about);
    if (reason.isEmpty()) {
        failedPath = values.headerPath;
        reason = header.open();
    }
    if (reason.isEmpty())
        reason = header.write(cArrayHeader(values.name, font.bytes().size(), about));
    if (!reason.isEmpty())
        return reason;
    cancelled = interruptRequested();
    if (cancelled)
        return QString();
    const CommitFailure failure = commitTogether({&header, &source});
    failedPath = failure.fileName;
    return failure.reason;
}

int runExport(const ExportValues &values, CommandStreams &streams) {
    const QString sameFile = exportSameFileRefusal(values);
    if (!sameFile.isEmpty())
        return failWith(streams.err, sameFile);
    const std::optional<FontReader> valid = readValidFont(values.path, streams.err);
    if (!valid)
        return ExitStatus::kFailure;
    const FontReader &font = *valid;
    QString failedPath;
    bool cancelled = false;
    const QString reason = writeExport(values, font, failedPath, cancelled);
    if (cancelled)
        return cancelledRun(streams.err);
    if (!reason.isEmpty())
        return failWith(streams.err, cannotWrite(failedPath, reason));
    return ExitStatus::kSuccess;
}

CommandRun readExport(const CommandArguments &arguments) {
    ExportValues values;
    const QString error = takeFontFileArgument(arguments.positional(), values.path);
    if (!error.isEmpty())
        return usageErrorOf(error);
    if (!arguments.isSet(exportNames.c))
        return usageErrorOf(QStringLiteral("no form given (use --c)"));
    values.sourcePath = arguments.value(exportNames.output);
    if (values.sourcePath.isEmpty())
        return usageErrorOf(QStringLiteral("no output file given (use -o NAME.c)"));
    if (!values.sourcePath.endsWith(QLatin1String(".c")) ||
        QFileInfo(values.sourcePath).fileName() == QLatin1String(".c"))
        return usageErrorOf(QStringLiteral("the output '%1' is not a .c file (its header is "
                                           "written beside it as .h)")
                                .arg(values.sourcePath));
    values.headerPath = values.sourcePath.chopped(1) + QLatin1Char('h');
    const bool named = arguments.isSet(exportNames.name);
    values.name =
        named ? arguments.value(exportNames.name) : QFileInfo(values.sourcePath).completeBaseName();
    const QString problem = cIdentifierProblem(values.name);
    if (!problem.isEmpty())
        return usageErrorOf(named ? QStringLiteral("invalid --name: %1").arg(problem)
                                  : QStringLiteral("the output's name cannot name the array: "
                                                   "%1; give one with --name")
                                        .arg(problem));
    return runOf([values](CommandStreams &streams) { return runExport(values, streams); });
}

// ---- encode ------------------------------------------------------------------------------

const QString kText = QStringLiteral("text");

struct EncodeValues {
    QString path;
    QString text;
};

int runEncode(const EncodeValues &values, CommandStreams &streams) {
    const std::optional<FontReader> valid = readValidFont(values.path, streams.err);
    if (!valid)
        return ExitStatus::kFailure;
    const FontReader &font = *valid;
    const int encodingId = font.header().encodingId;
    const EncodedText encoded = encodeForFile(encodingId, values.text);
    streams.out << QString::fromLatin1(cStringLiteral(encoded.bytes)) << '\n';
    streams.out.flush();
    if (!encoded.unwritable.isEmpty())
        printWarning(
            streams.err,
            charactersLine(
                encoded.unwritable,
                QStringLiteral("that %1 cannot write, left out").arg(encodingNameOf(encodingId))));
    QList<uint> missing;
    for (const uint character : composeText(font, values.text).missing)
        if (!encoded.unwritable.contains(character))
            missing.append(character);
    if (!missing.isEmpty())
        printWarning(
            streams.err,
            charactersLine(missing, QStringLiteral("not in the font file, drawn as gaps")));
    return ExitStatus::kSuccess;
}

CommandRun readEncode(const CommandArguments &arguments) {
    EncodeValues values;
    const QString error = takeFontFileArgument(arguments.positional(), values.path);
    if (!error.isEmpty())
        return usageErrorOf(error);
    if (!arguments.isSet(kText))
        return usageErrorOf(QStringLiteral("no text given (use --text TEXT)"));
    values.text = arguments.value(kText);
    return runOf([values](CommandStreams &streams) { return runEncode(values, streams); });
}

} // namespace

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
    command.summary = QStringLiteral("Write a font file as C source, to link it into firmware.");
    command.usage = QStringLiteral("FILE --c [--name NAME] -o NAME.c");
    command.description = QStringLiteral(
        "Writes the font file as a C array: NAME.c holds const unsigned char NAME[] (its bytes, "
        "four-byte aligned) and NAME.h beside it declares it with #define NAME_SIZE, so that "
        "orvik_font_open_memory(&font, NAME, NAME_SIZE) opens it. NAME is the output's name "
        "unless --name gives one; it must be a C identifier. Both files are replaced together, "
        "and only when both are complete. A font file with problems is refused, one line each "
        "(exit status 1).");
    command.options = {
        {exportNames.c, QStringLiteral("Write C source (the one form so far).")},
        {exportNames.name, QStringLiteral("The array's name (default: the output's name)."),
         QStringLiteral("NAME")},
        {{QStringLiteral("o"), exportNames.output},
         QStringLiteral("The .c file to write; the .h goes beside it."),
         QStringLiteral("NAME.c")},
    };
    command.arguments = fileArgument(QStringLiteral("The font file to export."));
    command.read = readExport;
    return command;
}

Command encodeCommand() {
    Command command;
    command.name = QStringLiteral("encode");
    command.summary = QStringLiteral("Print a text as a C string in a font file's encoding.");
    command.usage = QStringLiteral("FILE --text TEXT");
    command.description = QStringLiteral(
        "Prints the text as one C string literal in the bytes a display reads with this font "
        "file: GB2312, GBK or Shift-JIS as the tool's tables write them, UTF-8 for a UNICODE "
        "file, ASCII for an ASCII file. Bytes outside printable ASCII are hex escapes, and the "
        "literal is split where a digit would run on into one. A warning names each character "
        "the encoding cannot write (left out) and each one the file has no glyph or space for "
        "(a display draws a gap). A font file with problems is refused, one line each (exit "
        "status 1).");
    command.options = {{kText, QStringLiteral("The text to encode."), QStringLiteral("TEXT")}};
    command.arguments = fileArgument(QStringLiteral("The font file whose encoding to use."));
    command.read = readEncode;
    return command;
}
