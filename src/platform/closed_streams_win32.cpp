// SPDX-License-Identifier: MIT
#include "platform/standard_streams.h"

namespace zorvik {

// The numbers 0 to 2 are not handed to sockets or windows on Windows, so no connection can take the place of
// a closed standard stream; a program of the desktop starts without them and writes nowhere until it finds
// its parent's console (command_line.h).
void openClosedStandardStreams() {}

} // namespace zorvik
