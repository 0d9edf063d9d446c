// SPDX-License-Identifier: MIT
#include "platform/display_loss.h"

namespace zorvik {

// A Windows program's window belongs to its own session: there is no connection to a display server that
// could go away under it, so there is nothing to watch. (The capture tool, the one user of the clean-ups, is
// built for Linux only.)
void endOnDisplayLoss(const char*) {}

} // namespace zorvik
