#pragma once

#include "cli/commandline.h"

#include <QStringList>
#include <QTextStream>
#include <optional>

// Prints what needs no command run: a usage error to err, a help or the version to out.
// Returns the exit status (0, or 2 for a usage error), or nothing when a command is to run.
// Needs no application object.
std::optional<int> answerWithoutRunning(const Invocation &invocation, QTextStream &out,
                                        QTextStream &err);

// Runs the invocation's command; returns its exit status. Needs a QGuiApplication.
int runInvocation(const Invocation &invocation, CommandStreams &streams);

// The whole command line in this process: parses the arguments (the program name first),
// then answers or runs the command. Returns the exit status: 0 success, 1 the command failed,
// 2 a usage error. Needs a QGuiApplication with the default font substitutions installed, as
// the window has them.
int runCommandLine(const QStringList &arguments, QTextStream &out, QTextStream &err,
                   bool errIsTerminal = false);
