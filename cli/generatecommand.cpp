/*
 * Turns the command line of `generate` into a CliOptions and hands it to runGuardedGeneration.
 * options() declares what the parser recognises, accept() reads the parsed values into m_options,
 * and run() generates from what accept() left there, so run() has to come after an accept() that
 * returned an empty string. An error comes back as the message to show, and the first one found
 * ends the reading. Declaring and reading both take their option names from one shared constant,
 * so the two cannot drift apart.
 */
#include "cli/generatecommand.h"

#include "cli/guardedgeneration.h"
#include "cli/optionvalues.h"
#include "render/defaultfont.h"

namespace {

// One spelling for each long option, without the leading dashes. A name mistyped in only one of
// options() and accept() would compile and then never match; a mistyped member does not compile.
struct OptionNames {
    QString output = QStringLiteral("output");
    QString encoding = QStringLiteral("encoding");
    QString cell = QStringLiteral("cell");
    QString size = QStringLiteral("size");
    QString dpi = QStringLiteral("dpi");
    QString font = QStringLiteral("font");
    QString style = QStringLiteral("style");
    QString fontFile = QStringLiteral("font-file");
    QString text = QStringLiteral("text");
    QString textFile = QStringLiteral("text-file");
    QString quiet = QStringLiteral("quiet");
    QString report = QStringLiteral("report");
    QString strict = QStringLiteral("strict");
};

const OptionNames names;

// Keeps "not given" apart from "given but empty": without --text the result is nullopt, while
// --text "" gives an engaged optional holding an empty string. parser.value() alone returns an
// empty string for both.
std::optional<QString> optionalValue(const QCommandLineParser &parser, const QString &name) {
    if (!parser.isSet(name))
        return std::nullopt;
    return parser.value(name);
}

// The values that must fit the window's controls; the first that does not is the error.
QString readBoundedValues(const QCommandLineParser &parser, CliOptions &options) {
    // Each block runs only when its option was given. Otherwise the field keeps the default
    // CliOptions starts with, where parser.value() would hand an empty string to the check.
    if (parser.isSet(names.encoding)) {
        options.encodingName = parser.value(names.encoding);
        const QString error = checkEncodingName(options.encodingName);
        if (!error.isEmpty())
            return error;
    }
    // Width and height are stored together once the whole value has passed, so a refused cell
    // changes neither.
    if (parser.isSet(names.cell)) {
        const CellSizeValue cell = parseCellSize(parser.value(names.cell));
        if (!cell.error.isEmpty())
            return cell.error;
        options.cellWidth = cell.width;
        options.cellHeight = cell.height;
    }
    if (parser.isSet(names.size)) {
        const PointSizeValue size = parsePointSize(parser.value(names.size));
        if (!size.error.isEmpty())
            return size.error;
        options.pointSize = size.points;
    }
    if (parser.isSet(names.dpi)) {
        const DotsPerInchValue dpi = parseDotsPerInch(parser.value(names.dpi));
        if (!dpi.error.isEmpty())
            return dpi.error;
        options.dotsPerInch = dpi.dotsPerInch;
    }
    return QString();
}

} // namespace

QString GenerateCommand::name() const {
    return QStringLiteral("generate");
}

QString GenerateCommand::summary() const {
    return QStringLiteral("Write a font file, as the window's \"Gerar Fonte\" writes it.");
}

QString GenerateCommand::usage() const {
    return QStringLiteral("-o OUT.bin [options]");
}

QString GenerateCommand::description() const {
    return QStringLiteral("Writes a font file for an embedded display, byte for byte as the "
                          "window's \"Gerar Fonte\" writes it with the same settings.");
}

// An entry with a value name, such as OUT.bin, takes an argument. Those without one, quiet and
// strict, are plain flags, which accept() reads with isSet() alone.
QList<QCommandLineOption> GenerateCommand::options() const {
    return {
        {{QStringLiteral("o"), names.output},
         QStringLiteral("The font file to write."),
         QStringLiteral("OUT.bin")},
        {names.encoding, QStringLiteral("ASCII, GB2312, GBK, SJIS or UNICODE (default ASCII)."),
         QStringLiteral("NAME")},
        {names.cell, QStringLiteral("Glyph cell in pixels, 10 to 256 each (default 32x32)."),
         QStringLiteral("WxH")},
        {names.size, QStringLiteral("Point size, 0 to 255.99 (default 24)."),
         QStringLiteral("POINTS")},
        {names.dpi, QStringLiteral("Resolution of the cell image (default 96)."),
         QStringLiteral("DPI")},
        {names.font, QStringLiteral("Font family (default %1).").arg(defaultFontFamily()),
         QStringLiteral("FAMILY")},
        {names.style, QStringLiteral("Style name, such as Bold."), QStringLiteral("STYLE")},
        {names.fontFile,
         QStringLiteral("A TTF, OTF or TTC file to load; its first family is used unless "
                        "--font names another."),
         QStringLiteral("PATH")},
        {names.text, QStringLiteral("A custom set: the distinct characters of TEXT."),
         QStringLiteral("TEXT")},
        {names.textFile,
         QStringLiteral("A custom set from a text file (UTF-8 when valid, else GBK)."),
         QStringLiteral("PATH")},
        {names.quiet, QStringLiteral("Show no progress.")},
        {names.report,
         QStringLiteral("Also write a CSV report of every glyph entry: code, unit, the face that "
                        "drew it, advance, blank, clipped."),
         QStringLiteral("FILE.csv")},
        {names.strict,
         QStringLiteral("Fail, writing nothing, when any glyph comes from a fallback face, is "
                        "missing from every face, is blank or is clipped.")},
    };
}

// Fills m_options as it goes and does not undo it on an error, so the values are complete only
// when the returned string is empty.
QString GenerateCommand::accept(const QCommandLineParser &parser, const QStringList &positional) {
    if (!positional.isEmpty())
        return QStringLiteral("unexpected argument '%1'").arg(positional.first());
    m_options.outputPath = parser.value(names.output);
    // Catches a missing -o and an empty one alike, as value() is empty in both cases.
    if (m_options.outputPath.isEmpty())
        return QStringLiteral("no output file given (use -o OUT.bin)");
    const QString error = readBoundedValues(parser, m_options);
    if (!error.isEmpty())
        return error;
    // Tests isSet() rather than the text, so --text "" together with --text-file is refused too.
    if (parser.isSet(names.text) && parser.isSet(names.textFile))
        return QStringLiteral("--text and --text-file cannot be used together");
    // Family and style stay plain strings: leaving the option out and giving it an empty value
    // mean the same here.
    m_options.fontFamily = parser.value(names.font);
    m_options.styleName = parser.value(names.style);
    m_options.fontFile = optionalValue(parser, names.fontFile);
    m_options.text = optionalValue(parser, names.text);
    m_options.textFile = optionalValue(parser, names.textFile);
    m_options.quiet = parser.isSet(names.quiet);
    m_options.reportPath = optionalValue(parser, names.report);
    // Leaving --report out is fine; only --report "" is refused, which the optional makes it
    // possible to tell apart.
    if (m_options.reportPath && m_options.reportPath->isEmpty())
        return QStringLiteral("--report needs a file name");
    m_options.strict = parser.isSet(names.strict);
    return QString();
}

// Progress is asked for only when the error stream is a terminal and --quiet was not given, so
// output redirected to a log carries no progress line.
int GenerateCommand::run(CommandStreams &streams) {
    return runGuardedGeneration(m_options, streams.out, streams.err,
                                streams.errIsTerminal && !m_options.quiet);
}
