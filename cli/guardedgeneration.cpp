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

int generateCollectingMessages(const CliOptions &options, QTextStream &err, bool showProgress) {
    QtMessageCollector messages;
    int status = kFailure;
    try {
        status = runGenerate(options, err, showProgress);
    } catch (const std::bad_alloc &) {
        // Unwinding has freed the file's bytes and discarded the unfinished output.
        printLine(err, QStringLiteral("out of memory"));
    }
    const QString summary = messages.summary();
    if (!summary.isEmpty())
        printLine(err, QStringLiteral("warning: ") + summary);
    return status;
}

} // namespace

int runGuardedGeneration(const CliOptions &options, QTextStream &err, bool showProgress) {
    const QString sameFile = checkOutputIsNotTextFile(options);
    if (!sameFile.isEmpty()) {
        printLine(err, sameFile);
        return kFailure;
    }
    return generateCollectingMessages(options, err, showProgress);
}
