/*
 * Turns a finished parse into lookups by option name, and builds the two outcomes a command's
 * reader can return.
 */
#include "cli/command/command.h"

// The first positional argument is the command's own name, so mid(1) drops it.
CommandArguments::CommandArguments(const QCommandLineParser &parser,
                                   const QList<QCommandLineOption> &options)
    : m_positional(parser.positionalArguments().mid(1)) {
    for (const QCommandLineOption &option : options) {
        if (!parser.isSet(option))
            continue;
        // Qt warns when a flag is asked for its value.
        const QStringList values =
            option.valueName().isEmpty() ? QStringList() : parser.values(option);
        // A flag is stored with an empty list, so isSet() still finds it.
        for (const QString &name : option.names())
            m_values.insert(name, values);
    }
}

QString CommandArguments::value(const QString &name) const {
    const QStringList values = m_values.value(name);
    return values.isEmpty() ? QString() : values.last();
}

std::optional<QString> CommandArguments::optionalValue(const QString &name) const {
    // Tells an option not given (nullopt) from a flag, which gives an empty string.
    if (!isSet(name))
        return std::nullopt;
    return value(name);
}

CommandRun runOf(std::function<int(CommandStreams &)> run) {
    return {QString(), std::move(run)};
}

// The run stays empty here; calling it would throw std::bad_function_call.
CommandRun usageErrorOf(const QString &text) {
    return {text, {}};
}
