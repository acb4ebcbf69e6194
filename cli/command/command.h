#pragma once

#include "base/result.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <functional>
#include <optional>
#include <utility>

// Where a command writes: its results to out, its messages to err, one line each.
struct CommandStreams {
    QTextStream &out;
    QTextStream &err;
    bool errIsTerminal = false;
};

// What the command line gave one command: the values of its options, under each of their
// names, and the arguments after the command's name.
class CommandArguments {
public:
    CommandArguments() = default;
    CommandArguments(const QCommandLineParser &parser, const QList<QCommandLineOption> &options);

    bool isSet(const QString &name) const { return m_values.contains(name); }
    // The option's value (the last one given); empty when it is not set or takes no value.
    QString value(const QString &name) const;
    // Every value of an option that may be given more than once, in the order given.
    QStringList values(const QString &name) const { return m_values.value(name); }
    std::optional<QString> optionalValue(const QString &name) const;
    const QStringList &positional() const { return m_positional; }

    // When the option is given, its value read by parse (a text to a Result) into into, or
    // the parser's failure; nothing when it is not given.
    template <typename Parse, typename Value>
    Result<void> read(const QString &name, Parse &&parse, Value &into) const {
        if (!isSet(name))
            return {};
        auto parsed = parse(value(name));
        if (!parsed)
            return parsed.failure();
        into = std::move(parsed).value();
        return {};
    }

private:
    QHash<QString, QStringList> m_values; // the options given
    QStringList m_positional;
};

// What a command's arguments ask for: a run, or the usage error that stops it (exit status
// 2) before any run.
struct CommandRun {
    QString usageError;
    // Returns the exit status. Needs a QGuiApplication.
    std::function<int(CommandStreams &)> run;
    // Draws with the font files the run adds alone: fontconfig must be made to know no other
    // font, and to draw with fixed settings, before the application starts (useGivenFontsOnly).
    bool givenFontsOnly = false;
};

CommandRun runOf(std::function<int(CommandStreams &)> run);
CommandRun usageErrorOf(const QString &text);

// One command of orvik-font-cli: its name, help and options as data, and the run its
// arguments make. Adding a command is adding one such value to the program's table.
struct Command {
    using Rows = QList<QPair<QString, QString>>; // name, description

    QString name;
    QString summary; // its line in the program's --help
    // What follows the command's name in its usage line, such as "-o OUT.bin [options]".
    QString usage;
    QString description;
    QList<QCommandLineOption> options; // besides --help
    Rows arguments;                    // its positional arguments, for the help
    // Takes the values; a value the command cannot use is a usage error. Needs no
    // application object.
    std::function<CommandRun(const CommandArguments &)> read;
};
