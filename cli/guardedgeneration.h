#pragma once

#include <QTextStream>
#include <functional>

struct CliOptions;

// runGenerate with the guards of a run from the command line: an output that is an input
// file (or a report that is the font) is refused before anything is read, Qt's messages
// during the run become at most one warning line, and running out of memory is a failure
// with nothing written. Returns the exit status: 0 written, 1 refused or failed.
int runGuardedGeneration(const CliOptions &options, QTextStream &out, QTextStream &err,
                         bool showProgress);

// run's exit status; running out of memory in it prints "out of memory" and is a failure
// (1). Unwinding has by then freed what run held and discarded any output it had open.
int runCatchingOutOfMemory(const std::function<int()> &run, QTextStream &err);
