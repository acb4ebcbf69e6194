#pragma once

#include <QString>
#include <QTextStream>

// What a command's run returns: done, or refused or failed. (A usage error, 2, is answered
// before any command runs.)
namespace ExitStatus {
constexpr int kSuccess = 0;
constexpr int kFailure = 1;
} // namespace ExitStatus

// Prints "orvik-font-cli: <line>" on err.
void printErrorLine(QTextStream &err, const QString &line);

// Prints the reason as an error line and returns ExitStatus::kFailure.
int failWith(QTextStream &err, const QString &reason);
