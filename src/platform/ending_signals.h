// SPDX-License-Identifier: MIT
#pragma once

// The requests to end a program from outside (a terminal's Ctrl-C, a hang-up, the TERM of a session, of GNU
// parallel or of a batch scheduler; on Windows the console's Ctrl+C, Ctrl+Break and close, logoff and
// shutdown), caught so that the program can finish what it must first: the demo puts
// the desktop back, the capture tool removes what it had begun. Then it ends as the request would have ended
// it, so that whoever asked sees that it was stopped.

namespace zorvik {

// From here on, the ending requests are noted instead of ending the process where it stands; the program asks
// after each unit of work (a frame). Before this is called (while the show starts) they keep their default
// action.
void catchEndingSignals();

// The number of the request caught (its signal; on Windows SIGINT for Ctrl+C or Ctrl+Break, SIGTERM for the
// others), or 0 while none came.
int caughtSignal();

// Ends the process as the request would have ended it without catchEndingSignals.
[[noreturn]] void endAsSignalled(int signalNumber);

} // namespace zorvik
