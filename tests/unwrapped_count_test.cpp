// SPDX-License-Identifier: MIT
// The WinMM output reads the device's played samples as a 32-bit count; a show in a loop all day passes its
// wrap, and a driver may step back a little. The position built from it only ever moves forward.

#include "platform/player/unwrapped_count.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace zorvik::testing {
namespace {

struct Reading {
    std::uint32_t raw;
    std::uint64_t expected;
};

TEST(UnwrappedCount, FollowsTheDeviceAcrossItsWrapAndHoldsOnAStepBack) {
    UnwrappedCount count;
    const std::vector<Reading> readings = {
        {0, 0},
        {44100, 44100},
        {44000, 44100},             // a step back holds
        {44200, 44200},             // and the count goes on from the device's
        {0xFFFFFF00u, 44200},       // a leap of more than half the range is no progress
        {0x7FFFFFFFu, 0x7FFFFFFFu}, // half the range at once still is
        {0xFFFFFFF0u, 0xFFFFFFF0u},
        {0x10u, std::uint64_t{1} << 32 | 0x10u}, // the wrap
        {0x20u, std::uint64_t{1} << 32 | 0x20u},
        {0xFFFFFFFFu, std::uint64_t{1} << 32 | 0x20u}, // just behind it: a step back
        {0x30u, std::uint64_t{1} << 32 | 0x30u},
    };
    for (const Reading& reading : readings)
        EXPECT_EQ(count.extend(reading.raw), reading.expected) << "raw " << reading.raw;
}

} // namespace
} // namespace zorvik::testing
