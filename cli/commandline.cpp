#include "cli/commandline.h"

#include "cli/helptext.h"
#include "cli/optionvalues.h"
#include "render/defaultfont.h"

#include <QCommandLineParser>

namespace {

const QString kGenerateCommand = QStringLiteral("generate");
const QString kUsageLine = QStringLiteral("Usage: orvik-font-cli generate -o OUT.bin [options]");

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
    QString help = QStringLiteral("help");
    QString version = QStringLiteral("version");
};

const OptionNames names;

const QString kDescription =
    QStringLiteral("Writes a font file for an embedded display, byte for byte as the window's "
                   "\"Gerar Fonte\" writes it with the same settings.");
const QString kCommandDescription = QStringLiteral("The command.");

QList<QCommandLineOption> commandLineOptions() {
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
        {{QStringLiteral("h"), names.help}, QStringLiteral("Show this help.")},
        {names.version, QStringLiteral("Show the version.")},
    };
}

void defineOptions(QCommandLineParser &parser) {
    parser.setApplicationDescription(kDescription);
    parser.addOptions(commandLineOptions());
    parser.addPositionalArgument(kGenerateCommand, kCommandDescription);
}

// Qt's parser errors read "Unknown option 'x'."; ours are lower case without a full stop.
QString asUsageError(QString text) {
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    if (!text.isEmpty())
        text[0] = text[0].toLower();
    return text;
}

QString checkCommand(const QStringList &positional) {
    if (positional.isEmpty())
        return QStringLiteral("no command given (try --help)");
    if (positional.first() != kGenerateCommand)
        return QStringLiteral("unknown command '%1'").arg(positional.first());
    if (positional.size() > 1)
        return QStringLiteral("unexpected argument '%1'").arg(positional.at(1));
    return QString();
}

std::optional<QString> optionalValue(const QCommandLineParser &parser, const QString &name) {
    if (!parser.isSet(name))
        return std::nullopt;
    return parser.value(name);
}

// Reads the generation's values; the first one the window could not hold is the error.
QString readGenerateOptions(const QCommandLineParser &parser, CliOptions &options) {
    options.outputPath = parser.value(names.output);
    if (options.outputPath.isEmpty())
        return QStringLiteral("no output file given (use -o OUT.bin)");
    if (parser.isSet(names.encoding)) {
        options.encodingName = parser.value(names.encoding);
        const QString error = checkEncodingName(options.encodingName);
        if (!error.isEmpty())
            return error;
    }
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
    if (parser.isSet(names.text) && parser.isSet(names.textFile))
        return QStringLiteral("--text and --text-file cannot be used together");
    options.fontFamily = parser.value(names.font);
    options.styleName = parser.value(names.style);
    options.fontFile = optionalValue(parser, names.fontFile);
    options.text = optionalValue(parser, names.text);
    options.textFile = optionalValue(parser, names.textFile);
    options.quiet = parser.isSet(names.quiet);
    return QString();
}

} // namespace

ParsedCommandLine parseCommandLine(const QStringList &arguments) {
    QCommandLineParser parser;
    defineOptions(parser);
    ParsedCommandLine parsed;
    if (!parser.parse(arguments)) {
        parsed.usageError = asUsageError(parser.errorText());
        return parsed;
    }
    if (parser.isSet(names.help)) {
        parsed.options.action = CliOptions::Action::Help;
        return parsed;
    }
    if (parser.isSet(names.version)) {
        parsed.options.action = CliOptions::Action::Version;
        return parsed;
    }
    parsed.usageError = checkCommand(parser.positionalArguments());
    if (parsed.ok())
        parsed.usageError = readGenerateOptions(parser, parsed.options);
    return parsed;
}

QString commandLineHelp() {
    // Our own layout: Qt's help text needs an application object, and --help needs none.
    return formatHelp({kUsageLine,
                       kDescription,
                       commandLineOptions(),
                       {{kGenerateCommand, kCommandDescription}}});
}
