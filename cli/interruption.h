#pragma once

#include <atomic>

// SIGINT and SIGTERM ask a running generation to stop cleanly (nothing written, an existing
// output untouched) rather than kill the process halfway through its save file.
void installInterruptHandlers();

// Set once a stop was asked for; a generation follows it as its cancel flag.
const std::atomic<bool> &interruptRequested();

// The exit status of a run stopped by a signal: 128 + the signal's number.
int interruptExitStatus();

// What the handlers do; tests call it to stop a run without a signal.
void requestInterrupt(int signalNumber);
void clearInterrupt();
