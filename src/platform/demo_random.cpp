// SPDX-License-Identifier: MIT
#include "platform/demo_random.h"

#include "platform/globals.h"

namespace zorvik {

void seedDemoRandom(std::uint32_t seed) {
    randomState = seed;
}

int demoRand() {
    randomState = randomState * 214013u + 2531011u;
    return static_cast<int>((randomState >> 16) & 0x7FFFu);
}

} // namespace zorvik
