#pragma once

#include <QTextStream>
#include <atomic>

// How SIGINT (Ctrl-C) and SIGTERM end a command. While no output file is open there is
// nothing to undo: the handler prints "orvik-font-cli: cancelled" and ends the process at
// once, whatever it waits for (a FIFO that no one opens, a read that never returns). While
// an output is open, the handler only asks the command to stop; the command discards its
// outputs and ends as cancelled. Once an output is in place, the run has written it: a signal
// then only asks too, and the command ends reporting what it wrote. The first signal
// restores the default disposition, so a second one ends even a command stuck in a library
// call (its temporary file may then stay).

// Installs the handlers for SIGINT and SIGTERM, for the rest of the run.
void installInterruptHandlers();

// Set once a stop was asked for while an output was open; a generation follows it as its
// cancel flag, and every output checks it before it is put in place.
const std::atomic<bool> &interruptRequested();

// The exit status of a run stopped by a signal: 128 + the signal's number.
int interruptExitStatus();

// Forgets a stop asked for. The programs never do (a stopped run ends the process); a test
// that raised a signal in its own process does, so that its later tests run unstopped.
void clearInterrupt();

// Prints "cancelled" as an error line and returns interruptExitStatus().
int cancelledRun(QTextStream &err);
