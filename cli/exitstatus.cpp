#include "cli/exitstatus.h"

void printErrorLine(QTextStream &err, const QString &line) {
    err << "orvik-font-cli: " << line << '\n';
    err.flush();
}

int failWith(QTextStream &err, const QString &reason) {
    printErrorLine(err, reason);
    return ExitStatus::kFailure;
}
