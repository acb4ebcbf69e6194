#pragma once

#include <QStringList>
#include <QTextStream>

// The whole command line: parses the arguments (the program name first), then prints help
// or version to out, or generates. Messages go to err; a progress line too, but only when
// errIsTerminal and not --quiet. Returns the exit status: 0 success, 1 the generation was
// refused or failed, 2 a usage error. Needs a QGuiApplication with the default font
// substitutions installed, as the window has them.
int runCommandLine(const QStringList &arguments, QTextStream &out, QTextStream &err,
                   bool errIsTerminal = false);
