// SPDX-License-Identifier: MIT
#pragma once

// A device's 32-bit count of played samples (or bytes) wraps after 2^32: at 44.1 kHz after 27 hours of
// samples, after 6.7 hours of stereo bytes, which a show in a loop all day reaches. The count read again and
// again becomes a 64-bit one that never decreases.

#include <cstdint>

namespace zorvik {

class UnwrappedCount {
  public:
    // The count after reading `raw`: a step forward of less than 2^31 (across the wrap or not) is progress;
    // anything else is the device stepping back, and the count holds.
    std::uint64_t extend(std::uint32_t raw) {
        const std::uint32_t step = raw - static_cast<std::uint32_t>(count);
        if (step < 0x80000000u)
            count += step;
        return count;
    }

    std::uint64_t value() const { return count; }

  private:
    std::uint64_t count = 0;
};

} // namespace zorvik
