// SPDX-License-Identifier: MIT
#pragma once

// The floor under any start on this display: a bare X window of the desktop's size with an OpenGL context
// and one cleared frame shown, without the engine or anything of the show. What the demo takes to its first
// frame of music beyond this is its own.

#include <cstdint>
#include <cstdio>

namespace zorvik {

// Opens that window in this process, which the benchmark started at spawnedAt (monotonic ns), and writes
// the table row (from the start: total, to main, window and GL, the cleared frame). The total in ms, or a
// negative number when no window could be opened (a row then says why).
double measureStartFloor(std::int64_t spawnedAt, std::FILE* report);

} // namespace zorvik
