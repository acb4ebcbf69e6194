/*
 * Formats the program's error lines and turns failures into exit statuses; warnings and failures
 * both go through one printing function, so they share its prefix and flush.
 */
#include "cli/command/exitstatus.h"

#include "base/outofmemory.h"

void printErrorLine(QTextStream &err, const QString &line) {
    err << kProgramName << ": " << line << '\n';
    err.flush();
}

void printWarning(QTextStream &err, const QString &line) {
    printErrorLine(err, QStringLiteral("warning: ") + line);
}

int failWith(QTextStream &err, const QString &reason) {
    printErrorLine(err, reason);
    return ExitStatus::kFailure;
}

int runCatchingOutOfMemory(const std::function<int()> &run, QTextStream &err) {
    // A failed Result here means that memory ran out; a status that run returns, even a nonzero
    // one, passes through unprinted.
    const Result<int> status = unlessOutOfMemory(run);
    return status ? status.value() : failWith(err, status.reason());
}

QString cannotWrite(const QString &path, const QString &reason) {
    // Both texts go in with one arg call, so a "%2" within the path stays as it is.
    return QStringLiteral("cannot write '%1': %2").arg(path, reason);
}

QString cannotReadTextFile(const QString &path, const QString &reason) {
    return QStringLiteral("cannot read text file '%1': %2").arg(path, reason);
}
