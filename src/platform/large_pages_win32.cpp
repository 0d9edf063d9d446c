// SPDX-License-Identifier: MIT
#include "platform/large_pages.h"

namespace zorvik {

// Windows gives large pages only to accounts holding the "lock pages in memory" privilege, which no viewer's
// account has by default, and its heap takes fresh memory in large committed blocks already.
void useLargePagesForHeap(std::size_t) {}

} // namespace zorvik
