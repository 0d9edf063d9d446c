// SPDX-License-Identifier: MIT
#pragma once

namespace zorvik {

// The largest draw of the demo random generator (platform/demo_random.h); every user scales by it, the pure
// motion formulas among them, which is why it lives here rather than beside the generator's state.
constexpr int demoRandMax = 32767;

} // namespace zorvik
