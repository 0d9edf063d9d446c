// SPDX-License-Identifier: MIT
#pragma once

namespace zorvik {

// From here on, SIGTERM, SIGINT and SIGHUP are noted instead of ending the process where it stands: the
// frame loop asks after every frame and leaves with leaveBySignal, which puts the desktop back first. Before
// this is called (while the show starts) they keep their default action.
void catchEndingSignals();

// The ending signal caught, or 0.
int caughtSignal();

} // namespace zorvik
