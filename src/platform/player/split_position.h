// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace zorvik {

// A position in ms split into hours, minutes, seconds and milliseconds.
struct SplitPosition {
    std::uint32_t hours = 0;
    std::uint32_t minutes = 0;
    std::uint32_t seconds = 0;
    std::uint32_t milliseconds = 0;
};

constexpr SplitPosition splitPosition(std::uint32_t ms) {
    return {ms / 3'600'000, ms % 3'600'000 / 60'000, ms % 60'000 / 1000, ms % 1000};
}

} // namespace zorvik
