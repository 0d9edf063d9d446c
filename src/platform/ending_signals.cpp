// SPDX-License-Identifier: MIT
#include "platform/ending_signals.h"

#include <csignal>
#include <initializer_list>

namespace zorvik {
namespace {

// Written by the handler, on whichever thread the signal reaches.
volatile std::sig_atomic_t caught = 0;

void note(int signalNumber) {
    caught = signalNumber;
}

} // namespace

void catchEndingSignals() {
    struct sigaction action {};
    action.sa_handler = note;
    sigemptyset(&action.sa_mask);
    for (const int signalNumber : {SIGTERM, SIGINT, SIGHUP})
        sigaction(signalNumber, &action, nullptr);
}

int caughtSignal() {
    return caught;
}

} // namespace zorvik
