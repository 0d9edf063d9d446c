// SPDX-License-Identifier: MIT
#include "platform/demo_random.h"

namespace zorvik {

int DemoRandom::next() {
    // Unsigned arithmetic wraps at 32 bits. From state 100 it gives 23932311, whose upper bits
    // make the draw 365.
    randomState = randomState * 214013u + 2531011u;
    return static_cast<int>((randomState >> 16) & 0x7FFFu);
}

} // namespace zorvik
