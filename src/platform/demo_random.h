// SPDX-License-Identifier: MIT
#pragma once

#include "core/random_range.h"

#include <cstdint>

namespace zorvik {

// The one random sequence of the demo: a 32-bit linear congruential generator whose draws (0..32767) every
// part takes in call order. Room, branches, birds and shards depend on the exact sequence, so nothing else
// may stand in for it.
void seedDemoRandom(std::uint32_t seed);
int demoRand();

// The seed the show starts from: the room, the branches, the flock and the shards are what it draws.
constexpr std::uint32_t showSeed = 100;

} // namespace zorvik
