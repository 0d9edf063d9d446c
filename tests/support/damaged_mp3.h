// SPDX-License-Identifier: MIT
#pragma once

// Copies of the MP3 fixtures with the kinds of damage a file picks up on its way to a stranger's disk.

#include <cstddef>
#include <cstdint>
#include <string>

namespace zorvik::testing {

// Overwrites bytes [from, to) with a fixed pseudo-random sequence drawn from seed.
void scramble(std::string& bytes, std::size_t from, std::size_t to, std::uint32_t seed);

// mp3 with frames [first, last) scrambled behind their intact headers: bit rot in the audio data, which the
// frame scan still finds and libmad refuses.
std::string withRottenFrames(const std::string& mp3, std::size_t first, std::size_t last);

} // namespace zorvik::testing
