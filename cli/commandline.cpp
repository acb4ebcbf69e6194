#include "cli/commandline.h"

#include "cli/build/build.h"
#include "cli/command/closestname.h"
#include "cli/command/exitstatus.h"
#include "cli/generate/fonts.h"
#include "cli/generate/generate.h"
#include "cli/generate/sets.h"
#include "cli/generate/stringscommand.h"
#include "cli/read/readcommands.h"
#include "cli/read/sourcecommands.h"

#include <QCommandLineParser>

namespace {

const QString kDescription =
    QStringLiteral("Makes font files for embedded displays, byte for byte as the window makes "
                   "them, and reads them back.");

QCommandLineOption helpOption() {
    return {{QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Show this help.")};
}

QCommandLineOption versionOption() {
    return {QStringLiteral("version"), QStringLiteral("Show the version.")};
}

// Every command's options under their names once, so that the command's name can be found
// among the arguments wherever it stands: an option takes a value in every command or in none.
QList<QCommandLineOption> allOptions(const QList<Command> &all) {
    QList<QCommandLineOption> options{helpOption(), versionOption()};
    QStringList seen{QStringLiteral("help"), QStringLiteral("version")};
    for (const Command &command : all) {
        for (const QCommandLineOption &option : command.options) {
            if (seen.contains(option.names().last()))
                continue;
            seen << option.names().last();
            options << option;
        }
    }
    return options;
}

// Qt's parser errors read "Unknown option 'x'."; ours are lower case without a full stop.
QString asUsageError(QString text) {
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    if (!text.isEmpty())
        text[0] = text[0].toLower();
    return text;
}

std::optional<Command> findCommand(const QString &name) {
    for (const Command &command : commands()) {
        if (command.name == name)
            return command;
    }
    return std::nullopt;
}

// The first of the words that names a command.
std::optional<Command> commandAmong(const QStringList &words) {
    for (const QString &word : words) {
        if (std::optional<Command> command = findCommand(word))
            return command;
    }
    return std::nullopt;
}

QStringList longNames(const QList<QCommandLineOption> &options) {
    QStringList names;
    for (const QCommandLineOption &option : options) {
        for (const QString &name : option.names()) {
            if (name.size() > 1)
                names << name;
        }
    }
    return names;
}

bool takesValue(const QList<QCommandLineOption> &options, const QString &name) {
    for (const QCommandLineOption &option : options) {
        if (option.names().contains(name))
            return !option.valueName().isEmpty();
    }
    return false;
}

// A long option typed with one dash ("-cell 16x16"), which the parser reads as the short
// options c, e, l and l: the word and the long option it stands for, or a slip of one when
// closeEnough. Values are skipped, and so is all after "--".
struct OneDashOption {
    QString word;
    QString meant;
};
std::optional<OneDashOption> oneDashLongOption(const QStringList &arguments,
                                               const QList<QCommandLineOption> &options,
                                               bool closeEnough) {
    const QStringList names = longNames(options);
    for (int at = 1; at < arguments.size(); ++at) {
        const QString &word = arguments.at(at);
        if (word == QLatin1String("--"))
            break;
        if (!word.startsWith(QLatin1Char('-')) || word.size() < 2)
            continue;
        const bool longForm = word.startsWith(QLatin1String("--"));
        const QString name = word.mid(longForm ? 2 : 1).section(QLatin1Char('='), 0, 0);
        if (!longForm && name.size() > 1) {
            const QString meant = names.contains(name) ? name
                                  : closeEnough        ? closestName(name, names)
                                                       : QString();
            if (!meant.isEmpty())
                return OneDashOption{word, meant};
        }
        // "--cell 16x16" and "-o out.bin": the next word is the value; "-oout.bin" holds it.
        const bool valueFollows = longForm ? !word.contains(QLatin1Char('=')) : name.size() == 1;
        if (valueFollows && takesValue(options, name))
            ++at;
    }
    return std::nullopt;
}

QString oneDashError(const OneDashOption &option, const QString &where) {
    return QStringLiteral("unknown option '%1'%2; did you mean --%3?")
        .arg(option.word, where, option.meant);
}

// "; did you mean --encoding?" when the first option the parser did not know is a slip of
// one of the options.
QString optionSuggestion(const QCommandLineParser &parser,
                         const QList<QCommandLineOption> &options) {
    const QStringList unknown = parser.unknownOptionNames();
    const QString name =
        unknown.isEmpty() ? QString() : closestName(unknown.first(), longNames(options));
    return name.isEmpty() ? QString() : QStringLiteral("; did you mean --%1?").arg(name);
}

// The command's own parse: an option of another command is refused here.
void readForCommand(Invocation &invocation, const QStringList &arguments) {
    const Command &command = *invocation.command;
    const QList<QCommandLineOption> options =
        command.options + QList<QCommandLineOption>{helpOption()};
    QCommandLineParser parser;
    parser.addOptions(options);
    const bool parsed = parser.parse(arguments);
    // Even when the letters parse ("-output x" is -o with the value "utput"), a long option's
    // name after one dash was meant as that option.
    const std::optional<OneDashOption> oneDash = oneDashLongOption(arguments, options, !parsed);
    const QString help =
        QStringLiteral(" (try '%1 %2 --help')").arg(QLatin1String(kProgramName), command.name);
    if (oneDash) {
        invocation.usageError =
            oneDashError(*oneDash, QStringLiteral(" for %1").arg(command.name)) + help;
        return;
    }
    if (!parsed) {
        invocation.usageError = asUsageError(parser.errorText()) +
                                QStringLiteral(" for %1").arg(command.name) +
                                optionSuggestion(parser, options) + help;
        return;
    }
    invocation.arguments = CommandArguments(parser, command.options);
    CommandRun run = command.read(invocation.arguments);
    invocation.usageError = run.usageError;
    invocation.run = std::move(run.run);
    invocation.givenFontsOnly = run.givenFontsOnly;
}

Invocation usageError(const QString &text) {
    Invocation invocation;
    invocation.usageError = text;
    return invocation;
}

// Help in the layout of Qt's parser, which needs an application object to write its own:
// the usage line, the description, then the options and further sections (the commands, or
// a command's arguments) in two columns, the descriptions wrapped to 79 columns.
struct HelpText {
    QString usage;
    QString description;
    QList<QCommandLineOption> options;
    QList<QPair<QString, Command::Rows>> sections; // title, rows
};

constexpr int kLineWidth = 79;
constexpr int kIndent = 2;
constexpr int kGap = 2;

// A one-letter name beside a long one is the short form ("-o, --output"); alone it is shown
// as it is documented, "--c" (the parser takes both spellings).
QString optionColumn(const QCommandLineOption &option) {
    QStringList names;
    for (const QString &name : option.names())
        names << (name.size() == 1 && option.names().size() > 1 ? QStringLiteral("-")
                                                                : QStringLiteral("--")) +
                     name;
    QString column = names.join(QStringLiteral(", "));
    if (!option.valueName().isEmpty())
        column += QStringLiteral(" <%1>").arg(option.valueName());
    return column;
}

// Greedy word wrap; continuation lines are indented to the description column.
QString wrapped(const QString &text, int column) {
    const int width = qMax(20, kLineWidth - column);
    QString result;
    QString line;
    for (const QString &word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (!line.isEmpty() && line.size() + 1 + word.size() > width) {
            result += line + QLatin1Char('\n') + QString(column, QLatin1Char(' '));
            line.clear();
        }
        line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + word;
    }
    return result + line + QLatin1Char('\n');
}

QString section(const QString &title, const Command::Rows &rows, int nameWidth) {
    QString text = title + QStringLiteral(":\n");
    for (const auto &row : rows) {
        text += QString(kIndent, QLatin1Char(' ')) + row.first.leftJustified(nameWidth + kGap) +
                wrapped(row.second, kIndent + nameWidth + kGap);
    }
    return text;
}

QString formatHelp(const HelpText &help) {
    Command::Rows options;
    for (const QCommandLineOption &option : help.options)
        options.append({optionColumn(option), option.description()});
    int nameWidth = 0;
    for (const auto &row : options)
        nameWidth = qMax(nameWidth, row.first.size());
    for (const auto &extra : help.sections) {
        for (const auto &row : extra.second)
            nameWidth = qMax(nameWidth, row.first.size());
    }
    QString text =
        help.usage + QLatin1Char('\n') + wrapped(help.description, 0) + QLatin1Char('\n');
    text += section(QStringLiteral("Options"), options, nameWidth);
    for (const auto &extra : help.sections)
        text += QLatin1Char('\n') + section(extra.first, extra.second, nameWidth);
    return text;
}

int print(QTextStream &stream, const QString &text, int status) {
    stream << text;
    stream.flush();
    return status;
}

} // namespace

QList<Command> commands() {
    return {generateCommand(), buildCommand(),  inspectCommand(), dumpCommand(),  renderCommand(),
            exportCommand(),   encodeCommand(), stringsCommand(), fontsCommand(), setsCommand()};
}

Invocation parseInvocation(const QStringList &arguments) {
    const QList<QCommandLineOption> options = allOptions(commands());
    QCommandLineParser parser;
    parser.addOptions(options);
    if (!parser.parse(arguments)) {
        // The command the options were typed for refuses them by its own options, where a
        // slip finds what was meant.
        Invocation invocation;
        invocation.command = commandAmong(parser.positionalArguments());
        if (invocation.command) {
            readForCommand(invocation, arguments);
            if (!invocation.ok())
                return invocation;
        }
        if (const std::optional<OneDashOption> oneDash =
                oneDashLongOption(arguments, options, true))
            return usageError(oneDashError(*oneDash, QString()) + QStringLiteral(" (try --help)"));
        return usageError(asUsageError(parser.errorText()) + optionSuggestion(parser, options) +
                          QStringLiteral(" (try --help)"));
    }
    const QStringList positional = parser.positionalArguments();
    Invocation invocation;
    if (positional.isEmpty()) {
        if (parser.isSet(QStringLiteral("help")))
            invocation.action = Invocation::Action::ProgramHelp;
        else if (parser.isSet(QStringLiteral("version")))
            invocation.action = Invocation::Action::Version;
        else
            invocation.usageError = QStringLiteral("no command given (try --help)");
        return invocation;
    }
    invocation.command = findCommand(positional.first());
    if (!invocation.command) {
        QStringList names;
        for (const Command &command : commands())
            names << command.name;
        const QString meant = closestName(positional.first(), names);
        const QString suggestion =
            meant.isEmpty() ? QString() : QStringLiteral("; did you mean %1?").arg(meant);
        return usageError(QStringLiteral("unknown command '%1'%2 (try --help)")
                              .arg(positional.first(), suggestion));
    }
    if (parser.isSet(QStringLiteral("help"))) {
        invocation.action = Invocation::Action::CommandHelp;
        return invocation;
    }
    if (parser.isSet(QStringLiteral("version"))) {
        invocation.action = Invocation::Action::Version;
        return invocation;
    }
    readForCommand(invocation, arguments);
    return invocation;
}

namespace {

// The program's --help: its commands, a line each.
QString programHelp() {
    Command::Rows rows;
    for (const Command &command : commands())
        rows.append({command.name, command.summary});
    HelpText help;
    help.usage = QStringLiteral("Usage: %1 COMMAND [options]").arg(QLatin1String(kProgramName));
    help.description = kDescription + QStringLiteral(" '%1 COMMAND --help' shows a command's "
                                                     "options.")
                                          .arg(QLatin1String(kProgramName));
    help.options = {helpOption(), versionOption()};
    help.sections = {{QStringLiteral("Commands"), rows}};
    return formatHelp(help);
}

// One command's --help: its options.
QString commandHelp(const Command &command) {
    HelpText help;
    help.usage = QStringLiteral("Usage: %1 %2 %3")
                     .arg(QLatin1String(kProgramName), command.name, command.usage)
                     .trimmed();
    help.description = command.description;
    help.options = command.options + QList<QCommandLineOption>{helpOption()};
    if (!command.arguments.isEmpty())
        help.sections = {{QStringLiteral("Arguments"), command.arguments}};
    return formatHelp(help);
}

} // namespace

std::optional<int> answerWithoutRunning(const Invocation &invocation, QTextStream &out,
                                        QTextStream &err) {
    if (!invocation.ok()) {
        printErrorLine(err, invocation.usageError);
        return ExitStatus::kUsageError;
    }
    switch (invocation.action) {
    case Invocation::Action::ProgramHelp:
        return print(out, programHelp(), ExitStatus::kSuccess);
    case Invocation::Action::CommandHelp:
        return print(out, commandHelp(*invocation.command), ExitStatus::kSuccess);
    case Invocation::Action::Version:
        return print(out, QStringLiteral("%1 " ORVIK_VERSION "\n").arg(QLatin1String(kProgramName)),
                     ExitStatus::kSuccess);
    case Invocation::Action::Run:
        break;
    }
    return std::nullopt;
}

int runInvocation(const Invocation &invocation, CommandStreams &streams) {
    const int status = runCatchingOutOfMemory([&] { return invocation.run(streams); }, streams.err);
    streams.out.flush();
    streams.err.flush();
    return status;
}

int runCommandLine(const QStringList &arguments, QTextStream &out, QTextStream &err,
                   bool errIsTerminal) {
    const Invocation invocation = parseInvocation(arguments);
    if (const std::optional<int> status = answerWithoutRunning(invocation, out, err))
        return *status;
    CommandStreams streams{out, err, errIsTerminal};
    return runInvocation(invocation, streams);
}
