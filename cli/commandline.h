#pragma once

#include "cli/command/command.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <optional>

// Every command of orvik-font-cli, in the order the program's --help lists them.
QList<Command> commands();

// What one run of orvik-font-cli was asked to do.
struct Invocation {
    enum class Action { Run, ProgramHelp, CommandHelp, Version };
    Action action = Action::Run;
    std::optional<Command> command; // for Run and CommandHelp
    CommandArguments arguments;     // the command's, for Run
    std::function<int(CommandStreams &)> run;
    bool givenFontsOnly = false; // see CommandRun
    QString usageError;          // empty when the arguments were understood
    bool ok() const { return usageError.isEmpty(); }
};

// Parses the arguments, the program name first. Options may come before or after the
// command's name; an option of another command is a usage error. Needs no application object.
Invocation parseInvocation(const QStringList &arguments);

// Prints what needs no command run: a usage error to err, a help or the version to out.
// Returns the exit status (0, or 2 for a usage error), or nothing when a command is to run.
// Needs no application object.
std::optional<int> answerWithoutRunning(const Invocation &invocation, QTextStream &out,
                                        QTextStream &err);

// Runs the invocation's command; returns its exit status. Running out of memory is one line
// and exit status 1, with any output discarded. Needs a QGuiApplication.
int runInvocation(const Invocation &invocation, CommandStreams &streams);

// The whole command line in this process: parses the arguments (the program name first),
// then answers or runs the command. The tests drive the program with it; main() takes the
// same steps with the process's own set-up between them. Returns the exit status: 0 success, 1 the
// command failed, 2 a usage error. Needs a QGuiApplication with the default font substitutions
// installed, as the window has them.
int runCommandLine(const QStringList &arguments, QTextStream &out, QTextStream &err,
                   bool errIsTerminal = false);
