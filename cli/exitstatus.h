#pragma once

#include <QString>
#include <QTextStream>

// The exit statuses of every command: done, refused or failed, not understood.
namespace ExitStatus {
constexpr int kSuccess = 0;
constexpr int kFailure = 1;
constexpr int kUsageError = 2;
} // namespace ExitStatus

// Prints "orvik-font-cli: <line>" on err.
void printErrorLine(QTextStream &err, const QString &line);

// Prints the reason as an error line and returns ExitStatus::kFailure.
int failWith(QTextStream &err, const QString &reason);
