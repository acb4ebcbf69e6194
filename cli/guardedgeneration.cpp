#include "cli/guardedgeneration.h"

#include "cli/generaterun.h"
#include "cli/outputpath.h"
#include "cli/qtmessages.h"

#include <new>

namespace {

constexpr int kFailure = 1;

void printLine(QTextStream &err, const QString &line) {
    err << "orvik-font-cli: " << line << '\n';
    err.flush();
}

int generateCollectingMessages(const CliOptions &options, QTextStream &out, QTextStream &err,
                               bool showProgress) {
    QtMessageCollector messages;
    const int status =
        runCatchingOutOfMemory([&] { return runGenerate(options, out, err, showProgress); }, err);
    const QString summary = messages.summary();
    if (!summary.isEmpty())
        printLine(err, QStringLiteral("warning: ") + summary);
    return status;
}

} // namespace

int runCatchingOutOfMemory(const std::function<int()> &run, QTextStream &err) {
    try {
        return run();
    } catch (const std::bad_alloc &) {
        printLine(err, QStringLiteral("out of memory"));
        return kFailure;
    }
}

int runGuardedGeneration(const CliOptions &options, QTextStream &out, QTextStream &err,
                         bool showProgress) {
    const QString sameFile = checkOutputPaths(options);
    if (!sameFile.isEmpty()) {
        printLine(err, sameFile);
        return kFailure;
    }
    return generateCollectingMessages(options, out, err, showProgress);
}
