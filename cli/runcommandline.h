#pragma once

#include <QStringList>
#include <QTextStream>
#include <optional>

struct CliOptions;
struct ParsedCommandLine;

// Prints what needs no generation: a usage error to err, the help or the version to out.
// Returns the exit status (0, or 2 for a usage error), or nothing when the options ask for a
// generation. Needs no application object.
std::optional<int> answerWithoutGenerating(const ParsedCommandLine &parsed, QTextStream &out,
                                           QTextStream &err);

// The generation the options ask for, with messages to err; a progress line too, but only
// when errIsTerminal and not --quiet. Returns 0 written, or 1 refused or failed. Needs a
// QGuiApplication with the default font substitutions installed, as the window has them.
int runGeneration(const CliOptions &options, QTextStream &err, bool errIsTerminal);

// The whole command line: parses the arguments (the program name first), then answers
// without generating or generates. Returns the exit status: 0 success, 1 the generation was
// refused or failed, 2 a usage error.
int runCommandLine(const QStringList &arguments, QTextStream &out, QTextStream &err,
                   bool errIsTerminal = false);
