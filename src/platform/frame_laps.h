// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace zorvik {

// Where a frame's time went, for the benchmark: our own code, in ns, beside the engine's drawing. The frame
// loop fills it; it sits on the floor because the growth pass, a layer below the loop, takes its own lap.
struct FrameLaps {
    std::int64_t timelineNs = 0; // the timeline's step
    std::int64_t growthNs = 0;   // the growth registry's entries drawing into the batch and updating
};

} // namespace zorvik
