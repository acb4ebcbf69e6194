#include "cli/command/interrupts.h"

#include "cli/command/exitstatus.h"
#include "fileio/outputfile.h"

#include <csignal>
#include <initializer_list>
#include <unistd.h>

namespace {

// Lock-free atomics: the only state a signal handler may touch.
std::atomic<bool> requested{false};
std::atomic<int> signalReceived{0};

// The line cancelledRun prints, written as it is in the handler.
constexpr char kCancelledLine[] = "orvik-font-cli: cancelled\n";

void requestInterrupt(int signalNumber) {
    signalReceived = signalNumber;
    requested = true;
}

extern "C" void onInterrupt(int signalNumber) {
    // With an output open, the command stops and discards it; with one in place, it was
    // written and the command ends as it would have (a second signal still ends it at once).
    if (anyOutputFileOpen() || anyOutputPutInPlace()) {
        requestInterrupt(signalNumber);
        return;
    }
    // Nothing is half-written: end now, even from inside a call that waits forever (Qt
    // retries an interrupted open() or read()). Only async-signal-safe calls here.
    const ssize_t ignored = ::write(STDERR_FILENO, kCancelledLine, sizeof kCancelledLine - 1);
    (void)ignored;
    ::_exit(ExitStatus::kSignalBase + signalNumber);
}

} // namespace

void installInterruptHandlers() {
    struct sigaction action = {};
    action.sa_handler = onInterrupt;
    // The default disposition back after the first signal. A call the handler interrupted
    // without ending the process goes on (SA_RESTART): a summary line that waits on a full
    // pipe must reach it whole, not be lost to EINTR in stdio.
    action.sa_flags = SA_RESETHAND | SA_RESTART;
    sigemptyset(&action.sa_mask);
    for (int signalNumber : {SIGINT, SIGTERM})
        sigaction(signalNumber, &action, nullptr);
}

const std::atomic<bool> &interruptRequested() {
    return requested;
}

int interruptExitStatus() {
    return ExitStatus::kSignalBase + signalReceived.load();
}

void clearInterrupt() {
    requested = false;
    signalReceived = 0;
}

int cancelledRun(QTextStream &err) {
    printErrorLine(err, QStringLiteral("cancelled"));
    return interruptExitStatus();
}
