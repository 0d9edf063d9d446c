// SPDX-License-Identifier: MIT
#pragma once

// A capture stopped from outside (Ctrl-C, a hang-up, the TERM of GNU parallel or a batch scheduler) ends
// its frames and removes what it had begun before it ends by that signal.

namespace zorvik {

// From here on, INT, TERM and HUP only ask the capture to stop.
void stopOnSignals();

// The signal that asked to stop; 0 while none did.
int stopSignal();

// Ends the process by the signal that asked to stop, as it would have without stopOnSignals; returns when
// none did.
void endByStopSignal();

} // namespace zorvik
