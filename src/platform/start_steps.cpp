// SPDX-License-Identifier: MIT
#include "platform/start_steps.h"

namespace zorvik {
namespace {

// Forwards each finished start step to a single process-wide listener; registering another
// replaces it, and null silences the marks.
StartStepListener listening = nullptr;

} // namespace

void listenToStartSteps(StartStepListener listener) {
    listening = listener;
}

void startStepDone(const char* step) {
    if (listening)
        listening(step);
}

} // namespace zorvik
