#include "cli/interruption.h"

#include <csignal>
#include <initializer_list>

namespace {

// Lock-free atomics: the only state a signal handler may touch.
std::atomic<bool> requested{false};
std::atomic<int> signalReceived{0};

constexpr int kSignalExitBase = 128;

extern "C" void onInterrupt(int signalNumber) {
    requestInterrupt(signalNumber);
}

} // namespace

void installInterruptHandlers() {
    struct sigaction action = {};
    action.sa_handler = onInterrupt;
    sigemptyset(&action.sa_mask);
    for (int signalNumber : {SIGINT, SIGTERM})
        sigaction(signalNumber, &action, nullptr);
}

const std::atomic<bool> &interruptRequested() {
    return requested;
}

int interruptExitStatus() {
    return kSignalExitBase + signalReceived.load();
}

void requestInterrupt(int signalNumber) {
    signalReceived = signalNumber;
    requested = true;
}

void clearInterrupt() {
    requested = false;
    signalReceived = 0;
}
