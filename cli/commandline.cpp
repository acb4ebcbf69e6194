#include "cli/commandline.h"

#include "cli/commands.h"
#include "cli/helptext.h"

#include <QCommandLineParser>

namespace {

const QString kProgram = QStringLiteral("orvik-font-cli");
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
QList<QCommandLineOption> allOptions(const std::vector<std::unique_ptr<CliCommand>> &commands) {
    QList<QCommandLineOption> options{helpOption(), versionOption()};
    QStringList seen{QStringLiteral("help"), QStringLiteral("version")};
    for (const std::unique_ptr<CliCommand> &command : commands) {
        for (const QCommandLineOption &option : command->options()) {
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

std::unique_ptr<CliCommand> takeCommand(std::vector<std::unique_ptr<CliCommand>> &commands,
                                        const QString &name) {
    for (std::unique_ptr<CliCommand> &command : commands) {
        if (command->name() == name)
            return std::move(command);
    }
    return nullptr;
}

// The command's own parse: an option of another command is refused here.
QString acceptForCommand(CliCommand &command, const QStringList &arguments) {
    QCommandLineParser parser;
    parser.addOption(helpOption());
    parser.addOptions(command.options());
    if (!parser.parse(arguments))
        return asUsageError(parser.errorText()) + QStringLiteral(" for %1").arg(command.name());
    return command.accept(parser, parser.positionalArguments().mid(1));
}

Invocation usageError(const QString &text) {
    Invocation invocation;
    invocation.usageError = text;
    return invocation;
}

} // namespace

Invocation parseInvocation(const QStringList &arguments) {
    std::vector<std::unique_ptr<CliCommand>> commands = makeCommands();
    QCommandLineParser parser;
    parser.addOptions(allOptions(commands));
    if (!parser.parse(arguments))
        return usageError(asUsageError(parser.errorText()));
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
    invocation.command = takeCommand(commands, positional.first());
    if (!invocation.command)
        return usageError(
            QStringLiteral("unknown command '%1' (try --help)").arg(positional.first()));
    if (parser.isSet(QStringLiteral("help"))) {
        invocation.action = Invocation::Action::CommandHelp;
        return invocation;
    }
    if (parser.isSet(QStringLiteral("version"))) {
        invocation.action = Invocation::Action::Version;
        return invocation;
    }
    invocation.usageError = acceptForCommand(*invocation.command, arguments);
    return invocation;
}

QString programHelp() {
    QList<QPair<QString, QString>> commands;
    for (const std::unique_ptr<CliCommand> &command : makeCommands())
        commands.append({command->name(), command->summary()});
    HelpText help;
    help.usage = QStringLiteral("Usage: %1 COMMAND [options]").arg(kProgram);
    help.description = kDescription + QStringLiteral(" '%1 COMMAND --help' shows a command's "
                                                     "options.")
                                          .arg(kProgram);
    help.options = {helpOption(), versionOption()};
    help.sections = {{QStringLiteral("Commands"), commands}};
    return formatHelp(help);
}

QString commandHelp(const CliCommand &command) {
    HelpText help;
    help.usage = QStringLiteral("Usage: %1 %2 %3").arg(kProgram, command.name(), command.usage());
    help.description = command.description();
    help.options = command.options() + QList<QCommandLineOption>{helpOption()};
    if (!command.arguments().isEmpty())
        help.sections = {{QStringLiteral("Arguments"), command.arguments()}};
    return formatHelp(help);
}
