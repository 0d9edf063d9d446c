// SPDX-License-Identifier: MIT
#pragma once

namespace zorvik {

// From here on, the system's requests to end (SIGTERM, SIGINT and SIGHUP; on Windows the console's Ctrl+C,
// Ctrl+Break and close, logoff and shutdown) are noted instead of ending the process where it stands: the
// frame loop asks after every frame and leaves with leaveBySignal, which puts the desktop back first. Before
// this is called (while the show starts) they keep their default action.
void catchEndingSignals();

// The ending signal caught (SIGINT for Ctrl+C or Ctrl+Break, SIGTERM for the others on Windows), or 0.
int caughtSignal();

} // namespace zorvik
