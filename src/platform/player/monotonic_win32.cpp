// SPDX-License-Identifier: MIT
#include "platform/player/monotonic.h"

#include <windows.h>

namespace zorvik {

std::int64_t monotonicNs() {
    // The counter's rate is fixed at boot; splitting the count keeps the product inside 64 bits for years.
    static const std::int64_t perSecond = [] {
        LARGE_INTEGER frequency;
        QueryPerformanceFrequency(&frequency);
        return static_cast<std::int64_t>(frequency.QuadPart);
    }();
    LARGE_INTEGER count;
    QueryPerformanceCounter(&count);
    const std::int64_t ticks = count.QuadPart;
    return ticks / perSecond * 1'000'000'000 + ticks % perSecond * 1'000'000'000 / perSecond;
}

} // namespace zorvik
