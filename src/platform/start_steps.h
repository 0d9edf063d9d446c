// SPDX-License-Identifier: MIT
#pragma once

// The steps of the start, each marked as it ends, so that the benchmark can say where the start goes. The
// demo itself listens to none: a mark without a listener does nothing.

namespace zorvik {

using StartStepListener = void (*)(const char* step);

// From now on every mark calls listener (nullptr: no one) with the step's name, on the thread that marks it.
void listenToStartSteps(StartStepListener listener);

// The step of that name (a literal, kept by the listener) has just ended.
void startStepDone(const char* step);

} // namespace zorvik
