// SPDX-License-Identifier: MIT
#include "stop_signal.h"

#include <csignal>

namespace zorvik {
namespace {

// Turns a stop signal into a number that can be polled, then ends the process by that same signal;
// a later signal overwrites an earlier one.
volatile std::sig_atomic_t caught = 0;

void onStop(int signal) {
    caught = signal;
}

constexpr int stopSignals[] = {SIGINT, SIGTERM, SIGHUP};

} // namespace

void stopOnSignals() {
    for (const int signal : stopSignals)
        std::signal(signal, onStop);
}

int stopSignal() {
    return caught;
}

void endByStopSignal() {
    if (!caught)
        return;
    // The default action has to be back first, or raise would only run onStop again and return.
    std::signal(caught, SIG_DFL);
    std::raise(caught);
}

} // namespace zorvik
