// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <ctime>

namespace zorvik {

#ifdef _WIN32
// The performance counter in nanoseconds (monotonic_win32.cpp): the time base of the outputs' positions.
std::int64_t monotonicNs();
#else
// CLOCK_MONOTONIC in nanoseconds: the time base of the outputs' positions.
inline std::int64_t monotonicNs() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return std::int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
}
#endif

} // namespace zorvik
