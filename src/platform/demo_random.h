// SPDX-License-Identifier: MIT
#pragma once

#include "core/random_range.h"

#include <cstdint>

namespace zorvik {

// The seed the show starts from: the room, the branches, the flock and the shards are what it draws.
constexpr std::uint32_t showSeed = 100;

// The one random sequence of the demo: a 32-bit linear congruential generator whose draws (0..32767) every
// part takes in call order. Room, branches, birds and shards depend on the exact sequence, so nothing else
// may stand in for it. A run of the show holds one (show_state.h); a new run starts from a new one.
class DemoRandom {
  public:
    explicit DemoRandom(std::uint32_t seed = showSeed) : randomState(seed) {}

    // The next draw.
    int next();

    std::uint32_t randomState;
};

} // namespace zorvik
