#include "cli/generate/sets.h"

#include "cli/command/exitstatus.h"
#include "text/charactersets.h"

namespace {

// One line a set: its name, its number of characters right-aligned, its description.
int listSets(CommandStreams &streams) {
    QList<CharacterSet> sets;
    int nameWidth = 0;
    for (const QString &name : characterSetNames()) {
        sets << characterSet(name);
        nameWidth = qMax(nameWidth, name.size());
    }
    for (const CharacterSet &set : sets)
        streams.out << set.name.leftJustified(nameWidth) << QStringLiteral("%1").arg(set.size(), 6)
                    << "  " << set.description << '\n';
    return ExitStatus::kSuccess;
}

} // namespace

Command setsCommand() {
    Command command;
    command.name = QStringLiteral("sets");
    command.summary = QStringLiteral("List the named character sets that --set takes.");
    command.usage = QString();
    command.description =
        QStringLiteral("Lists the named character sets that generate --set and fonts --set take: "
                       "each set's name, its number of characters and what it is. A set's "
                       "characters make a custom set, as --text does.");
    command.read = [](const CommandArguments &arguments) {
        if (!arguments.positional().isEmpty())
            return usageErrorOf(
                QStringLiteral("unexpected argument '%1'").arg(arguments.positional().first()));
        return runOf(listSets);
    };
    return command;
}
