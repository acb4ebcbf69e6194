#pragma once

#include "cli/clicommand.h"

#include <QString>
#include <QStringList>
#include <memory>

// What one run of orvik-font-cli was asked to do.
struct Invocation {
    enum class Action { Run, ProgramHelp, CommandHelp, Version };
    Action action = Action::Run;
    std::unique_ptr<CliCommand> command; // with its values taken, for Run and CommandHelp
    QString usageError;                  // empty when the arguments were understood
    bool ok() const { return usageError.isEmpty(); }
};

// Parses the arguments, the program name first. Options may come before or after the
// command's name; an option of another command is a usage error. Needs no application object.
Invocation parseInvocation(const QStringList &arguments);

// The program's --help: its commands, a line each; and one command's --help: its options.
QString programHelp();
QString commandHelp(const CliCommand &command);
