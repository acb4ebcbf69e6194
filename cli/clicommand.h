#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QTextStream>

// Where a command writes: its results to out, its messages to err, one line each.
struct CommandStreams {
    QTextStream &out;
    QTextStream &err;
    bool errIsTerminal = false;
};

// One command of orvik-font-cli, whole: its name and help, its options, how it takes their
// values and how it runs. The arguments are read before any application object exists;
// run() needs a QGuiApplication.
class CliCommand {
public:
    virtual ~CliCommand() = default;

    virtual QString name() const = 0;
    // Its line in the program's --help.
    virtual QString summary() const = 0;
    // What follows the command's name in its usage line, such as "-o OUT.bin [options]".
    virtual QString usage() const = 0;
    virtual QString description() const = 0;
    // Its options, besides --help.
    virtual QList<QCommandLineOption> options() const = 0;
    // Its positional arguments for the help: name, description.
    virtual QList<QPair<QString, QString>> arguments() const { return {}; }

    // Takes the parsed values; positional holds the arguments after the command's name. A
    // value the command cannot use is returned as a usage error (empty when all is well).
    virtual QString accept(const QCommandLineParser &parser, const QStringList &positional) = 0;

    // Returns the exit status.
    virtual int run(CommandStreams &streams) = 0;
};
