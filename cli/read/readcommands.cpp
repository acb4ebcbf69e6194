#include "cli/read/readcommands.h"

#include "cli/command/exitstatus.h"
#include "cli/command/interrupts.h"
#include "cli/command/numberoption.h"
#include "cli/command/textinput.h"
#include "cli/read/fontdescription.h"
#include "cli/read/readinput.h"
#include "fileio/outputfile.h"
#include "format/encodings.h"
#include "format/hexcode.h"
#include "format/textcomposer.h"

#include <QBuffer>
#include <QImage>
#include <QJsonDocument>
#include <QRegularExpression>
#include <algorithm>
#include <optional>

namespace {

// ---- inspect -----------------------------------------------------------------------------

const QString kJson = QStringLiteral("json");

struct InspectValues {
    QString path;
    bool json = false;
};

int runInspect(const InspectValues &values, CommandStreams &streams) {
    const Result<FontReader> input = readFontInput(values.path);
    if (!input)
        return failWith(streams.err, input.reason());
    const FontReader &font = input.value();
    if (values.json) {
        streams.out
            << QJsonDocument(inspectJson(values.path, font)).toJson(QJsonDocument::Indented);
    } else {
        streams.out << inspectText(values.path, font);
        streams.out.flush();
        printProblems(streams.err, font);
    }
    return validityStatus(font);
}

CommandRun readInspect(const CommandArguments &arguments) {
    InspectValues values;
    values.json = arguments.isSet(kJson);
    const Result<QString> file = takeFontFileArgument(arguments.positional());
    if (!file)
        return usageErrorOf(file.reason());
    values.path = file.value();
    return runOf([values](CommandStreams &streams) { return runInspect(values, streams); });
}

// ---- dump --------------------------------------------------------------------------------

const QString kCode = QStringLiteral("code");
const QString kChar = QStringLiteral("char");

struct DumpValues {
    QString path;
    qint64 code = 0;
    std::optional<uint> character; // --char: the code is looked up in the file
};

// Decimal, or hexadecimal after 0x; nothing else (no sign, no octal, no spaces). The digits
// are bounded so that the value fits; any code above 0xFFFF is outside every table anyway.
bool parseCode(const QString &text, qint64 &code) {
    static const QRegularExpression pattern(
        QStringLiteral("^(?:0[xX]([0-9A-Fa-f]{1,8})|([0-9]{1,10}))$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return false;
    const bool hex = match.capturedLength(1) > 0;
    code = (hex ? match.captured(1) : match.captured(2)).toLongLong(nullptr, hex ? 16 : 10);
    return true;
}

QString entryLine(int code, const IndexEntry &entry) {
    return QStringLiteral("code %1: advance %2, kind %3 (%4), offset %5\n")
        .arg(hexCode(code))
        .arg(entry.advance)
        .arg(entry.kind)
        .arg(entryKindName(entry.kind))
        .arg(hexCode(entry.offset, 7));
}

// One line a row, one hexadecimal digit a pixel.
QString cellLines(const QImage &levels) {
    QString text;
    for (int y = 0; y < levels.height(); ++y) {
        const uchar *row = levels.constScanLine(y);
        for (int x = 0; x < levels.width(); ++x)
            text += QString::number(row[x], 16).toUpper();
        text += QLatin1Char('\n');
    }
    return text;
}

bool isDoubleByte(const FontReader &font) {
    return font.header().codeClass == DoubleByteClass;
}

// A code of a double-byte file with no entry, that is a character's number (U+4E2D, say)
// where the character has another code: what was likely meant, and how to ask for it.
QString scalarHint(const FontReader &font, int code) {
    if (!isDoubleByte(font) || font.entry(code).kind != NoEntry)
        return QString();
    const uint scalar = uint(code);
    const int meant = codeOfCharacter(font, scalar);
    if (meant < 0 || meant == code || !QChar::isPrint(scalar) || QChar::isSpace(scalar))
        return QString();
    return QStringLiteral("%1 has no entry in this %2 file; if you meant the character %3, its "
                          "code here is %4 (dump --char %5)")
        .arg(hexCode(code), encodingNameOf(font.header().encodingId), describeCharacter(scalar),
             hexCode(meant), QString::fromUcs4(&scalar, 1));
}

int runDump(const DumpValues &values, CommandStreams &streams) {
    const Result<FontReader> input = readFontInput(values.path);
    if (!input)
        return failWith(streams.err, input.reason());
    const FontReader &font = input.value();
    qint64 code = values.code;
    if (values.character) {
        code = codeOfCharacter(font, *values.character);
        if (code < 0) {
            printProblems(streams.err, font);
            return failWith(streams.err, QStringLiteral("%1 has no code in this %2 file")
                                             .arg(describeCharacter(*values.character),
                                                  encodingNameOf(font.header().encodingId)));
        }
    }
    if (code >= font.entryCount()) {
        printProblems(streams.err, font);
        if (font.entryCount() == 0)
            return ExitStatus::kFailure; // the problems say why there is no table
        return failWith(streams.err,
                        QStringLiteral("code %1 is not in the file's table (codes 0x0000 to %2)")
                            .arg(hexCode(code), hexCode(font.entryCount() - 1)));
    }
    streams.out << entryLine(int(code), font.entry(int(code)));
    const QImage levels = font.glyphLevels(int(code));
    if (!levels.isNull())
        streams.out << cellLines(levels);
    streams.out.flush();
    printProblems(streams.err, font);
    if (!values.character) {
        const QString hint = scalarHint(font, int(code));
        if (!hint.isEmpty())
            printWarning(streams.err, hint);
    }
    return validityStatus(font);
}

// --char takes one character: one Unicode scalar value, which may be two UTF-16 units.
std::optional<uint> parseCharacter(const QString &text) {
    const QVector<uint> characters = text.toUcs4();
    if (characters.size() != 1 || QChar::isSurrogate(characters.first()))
        return std::nullopt;
    return characters.first();
}

CommandRun readDump(const CommandArguments &arguments) {
    DumpValues values;
    const Result<QString> file = takeFontFileArgument(arguments.positional());
    if (!file)
        return usageErrorOf(file.reason());
    values.path = file.value();
    if (arguments.isSet(kCode) == arguments.isSet(kChar))
        return usageErrorOf(QStringLiteral("give the entry to show with either --code CODE or "
                                           "--char C"));
    if (arguments.isSet(kChar)) {
        values.character = parseCharacter(arguments.value(kChar));
        if (!values.character)
            return usageErrorOf(QStringLiteral("invalid character '%1': expected one character")
                                    .arg(arguments.value(kChar)));
    } else if (!parseCode(arguments.value(kCode), values.code)) {
        return usageErrorOf(QStringLiteral("invalid code '%1': expected a decimal number or 0x "
                                           "and hexadecimal digits")
                                .arg(arguments.value(kCode)));
    }
    return runOf([values](CommandStreams &streams) { return runDump(values, streams); });
}

// ---- render ------------------------------------------------------------------------------

struct RenderOptionNames {
    QString output = QStringLiteral("output");
    QString text = QStringLiteral("text");
    QString textFile = QStringLiteral("text-file");
    QString scale = QStringLiteral("scale");
};

const RenderOptionNames renderNames;

// --scale takes a whole number in this range.
constexpr int kSmallestScale = 1;
constexpr int kLargestScale = 64;
constexpr WholeNumberOption kScaleOption{"scale", "a whole number", kSmallestScale, kLargestScale};

struct RenderValues {
    QString path;
    QString outputPath;
    std::optional<QString> text;
    std::optional<QString> textFile;
    int scale = kSmallestScale;
};

QString tooLarge(qint64 width, qint64 height) {
    return QStringLiteral("the image would be %1 x %2 pixels, more than the %3 pixels allowed")
        .arg(width)
        .arg(height)
        .arg(kLargestComposedPixels);
}

Result<void> checkOutputPath(const RenderValues &values) {
    if (isSameFile(values.outputPath, values.path))
        return Failure(QStringLiteral("the output '%1' is the font file '%2'; writing the image "
                                      "would replace it")
                           .arg(values.outputPath, values.path));
    if (values.textFile && isSameFile(values.outputPath, *values.textFile))
        return Failure(QStringLiteral("the output '%1' is the text file '%2'; writing the image "
                                      "would replace the text")
                           .arg(values.outputPath, *values.textFile));
    return {};
}

// The text to draw, or nothing after printing why it cannot be read.
std::optional<QString> readText(const RenderValues &values, QTextStream &err) {
    if (values.text)
        return values.text;
    Result<QString> file = readTextInput(*values.textFile);
    if (file)
        return std::move(file).value();
    printErrorLine(err, file.reason());
    return std::nullopt;
}

// Writes image as a PNG into file, not yet put in place. A failure has the reason (the
// system's words); after one nothing at the file's name has changed.
Result<void> writePng(OutputFile &file, const QImage &image) {
    // Opened first, so that a name that cannot be written is refused before any encoding.
    if (Result<void> opened = file.open(); !opened)
        return opened;
    QByteArray png;
    QBuffer buffer(&png);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG"))
        return Failure(QStringLiteral("the image could not be encoded as PNG"));
    return file.write(png);
}

// The image put in place as a PNG file, unless a stop was asked for meanwhile; an existing
// file is replaced only by a complete new one, never when it is not a regular file.
int writePngFile(const QString &fileName, const QImage &image, QTextStream &err) {
    OutputFile file(fileName);
    Result<void> written = writePng(file, image);
    if (written && interruptRequested())
        return cancelledRun(err);
    if (written)
        written = file.commit();
    return written ? ExitStatus::kSuccess : failWith(err, cannotWrite(fileName, written.reason()));
}

int runRender(const RenderValues &values, CommandStreams &streams) {
    if (const Result<void> ownFile = checkOutputPath(values); !ownFile)
        return failWith(streams.err, ownFile.reason());
    const std::optional<FontReader> valid = readValidFont(values.path, streams.err);
    if (!valid)
        return ExitStatus::kFailure;
    const FontReader &font = *valid;
    const std::optional<QString> text = readText(values, streams.err);
    if (!text)
        return ExitStatus::kFailure;

    const ComposedText composed = composeText(font, *text);
    if (composed.tooLarge())
        return failWith(streams.err,
                        QStringLiteral("the text's image would have more than %1 pixels")
                            .arg(kLargestComposedPixels));
    const QImage image = grayImage(composed.levels, values.scale);
    if (image.isNull())
        return failWith(streams.err, tooLarge(qint64(composed.levels.width()) * values.scale,
                                              qint64(composed.levels.height()) * values.scale));
    const int status = writePngFile(values.outputPath, image, streams.err);
    if (status != ExitStatus::kSuccess)
        return status;
    if (!composed.missing.isEmpty())
        printWarning(streams.err,
                     charactersLine(composed.missing,
                                    QStringLiteral("not in the font file, drawn as gaps")));
    return ExitStatus::kSuccess;
}

CommandRun readRender(const CommandArguments &arguments) {
    RenderValues values;
    const Result<QString> file = takeFontFileArgument(arguments.positional());
    if (!file)
        return usageErrorOf(file.reason());
    values.path = file.value();
    values.outputPath = arguments.value(renderNames.output);
    if (values.outputPath.isEmpty())
        return usageErrorOf(QStringLiteral("no output file given (use -o OUT.png)"));
    if (arguments.isSet(renderNames.text) == arguments.isSet(renderNames.textFile))
        return usageErrorOf(
            QStringLiteral("give the text to draw with either --text or --text-file"));
    values.text = arguments.optionalValue(renderNames.text);
    values.textFile = arguments.optionalValue(renderNames.textFile);
    const Result<void> scale = arguments.read(
        renderNames.scale, [](const QString &text) { return kScaleOption.parse(text); },
        values.scale);
    if (!scale)
        return usageErrorOf(scale.reason());
    return runOf([values](CommandStreams &streams) { return runRender(values, streams); });
}

} // namespace

Command inspectCommand() {
    Command command;
    command.name = QStringLiteral("inspect");
    command.summary = QStringLiteral("Check a font file and describe its header and entries.");
    command.usage = QStringLiteral("FILE [--json]");
    command.description =
        QStringLiteral("Checks a font file: its header in words, the number of entries of "
                       "each kind, and one line on stderr for each problem (exit status 1). "
                       "With --json the same is one JSON object on stdout, the problems "
                       "included, and stderr is left for a file that cannot be read. A file "
                       "that does not start with the format's magic is no font file: that "
                       "one line, and nothing on stdout.");
    command.options = {{kJson, QStringLiteral("Print one JSON object instead of lines.")}};
    command.arguments = fileArgument(QStringLiteral("The font file to check."));
    command.read = readInspect;
    return command;
}

Command dumpCommand() {
    Command command;
    command.name = QStringLiteral("dump");
    command.summary = QStringLiteral("Show one code's index entry and its glyph's levels.");
    command.usage = QStringLiteral("FILE (--code CODE | --char C)");
    command.description =
        QStringLiteral("Shows the index entry of one code (advance, kind and offset) and, "
                       "for a glyph, its cell as one line a row of one hexadecimal digit a "
                       "pixel, the stored level 0 to F. A damaged file is shown as far as "
                       "it can be read, with one line on stderr for each problem (exit "
                       "status 1); a file that does not start with the format's magic is "
                       "no font file, and is refused.");
    command.options = {
        {kCode, QStringLiteral("The code: decimal, or hexadecimal after 0x (such as 0xD6D0)."),
         QStringLiteral("CODE")},
        {kChar,
         QStringLiteral("The code of a character, found as render finds it (such as 中, which "
                        "is 0xD6D0 in a GB2312 file)."),
         QStringLiteral("C")}};
    command.arguments = fileArgument(QStringLiteral("The font file to read."));
    command.read = readDump;
    return command;
}

Command renderCommand() {
    Command command;
    command.name = QStringLiteral("render");
    command.summary =
        QStringLiteral("Draw a text from a font file into a PNG, as a display draws it.");
    command.usage = QStringLiteral("FILE (--text TEXT | --text-file PATH) -o OUT.png [--scale N]");
    command.description = QStringLiteral(
        "Draws a text from a font file exactly as a display draws it: a line feed starts a new "
        "line one cell lower, a carriage return is skipped, and a character without a glyph "
        "or space in the file leaves a gap of half a cell and is named in one warning line. "
        "White ink on black, each level 0 to 15 as gray level x 17. A font file with problems "
        "is refused, one line each (exit status 1), as a display would refuse it.");
    command.options = {
        {{QStringLiteral("o"), renderNames.output},
         QStringLiteral("The PNG image to write."),
         QStringLiteral("OUT.png")},
        {renderNames.text, QStringLiteral("The text to draw."), QStringLiteral("TEXT")},
        {renderNames.textFile,
         QStringLiteral("The text to draw, from a text file (UTF-8 when valid, else GBK)."),
         QStringLiteral("PATH")},
        {renderNames.scale,
         QStringLiteral("Repeat each pixel N times each way, %1 (default 1).")
             .arg(kScaleOption.range()),
         QStringLiteral("N")},
    };
    command.arguments = fileArgument(QStringLiteral("The font file to draw with."));
    command.read = readRender;
    return command;
}
