#pragma once

#include <QString>
#include <QTextStream>
#include <functional>

// How a run of orvik-font-cli ends: its exit status, and the lines on stderr that say why,
// each "orvik-font-cli: " and one line.

constexpr char kProgramName[] = "orvik-font-cli";

namespace ExitStatus {
constexpr int kSuccess = 0;
constexpr int kFailure = 1;    // refused or failed
constexpr int kUsageError = 2; // answered before any command runs
// A run stopped by a signal ends with this plus the signal's number.
constexpr int kSignalBase = 128;
} // namespace ExitStatus

// Prints "orvik-font-cli: <line>" on err.
void printErrorLine(QTextStream &err, const QString &line);

// Prints "orvik-font-cli: warning: <line>" on err.
void printWarning(QTextStream &err, const QString &line);

// Prints the reason as an error line and returns ExitStatus::kFailure.
int failWith(QTextStream &err, const QString &reason);

// run's exit status; running out of memory in it prints "out of memory" and is a failure.
// Unwinding has by then freed what run held and discarded any output it had open.
int runCatchingOutOfMemory(const std::function<int()> &run, QTextStream &err);

// The lines for a file that cannot be written, and for a text file that cannot be read.
QString cannotWrite(const QString &path, const QString &reason);
QString cannotReadTextFile(const QString &path, const QString &reason);
