// SPDX-License-Identifier: MIT
#include "core/show_time.h"
#include "growth/registry.h"
#include "growth/seeds.h"
#include "growth/turtle.h"
#include "platform/globals.h"
#include "support/growth_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace zorvik;
using zorvik::testing::GrowthTest;

namespace {

// The stem scene at a steady 60 fps: the cue at bar 56 fires on frame 0 (clock 99400, the first frame
// at or past 56 bars when frame k shows k * 1000 / 60 ms) and the tree cue clears the stem at bar 72
// (127800 ms). Worked out by hand from the rules:
//  - the seed lasts stepFactors[0] = 1 ms and sidx is then 1, so it sprouts on frame 1 (99416);
//  - a step with index s lasts 1775 * stepFactors[s] / 2 ms from the clock of the frame that made it
//    (887.5 ms, or 2884.375 for indices 17 and 25, 221.875 for 18-20 and 26-28), and completes on the first
//    frame at least that far on, so every step lags up to one frame;
//  - a spawn with index s writes "sidx:s" four times; the index after 32 would be 0, but that step would
//    complete at 128216 ms, after the tree cue.
struct Spawn {
    int frame;
    int sidx;
};
const std::vector<Spawn> stemSpawns = {
    {1, 1},     {55, 2},    {109, 3},   {163, 4},   {217, 5},   {271, 6},   {325, 7},   {379, 8},
    {433, 9},   {487, 10},  {541, 11},  {595, 12},  {649, 13},  {703, 14},  {757, 15},  {811, 16},
    {865, 17},  {1039, 18}, {1053, 19}, {1067, 20}, {1081, 21}, {1135, 22}, {1189, 23}, {1243, 24},
    {1297, 25}, {1471, 26}, {1485, 27}, {1499, 28}, {1513, 29}, {1567, 30}, {1621, 31}, {1675, 32},
};

constexpr int stemCueClock = partStart(Part::stem) * bar;
// The stem grows until its part ends: the next part's cue clears it.
constexpr int stemEndClock = partEnd(Part::stem) * bar;

int frameClock(int frame) {
    return stemCueClock + frame * 1000 / 60;
}

} // namespace

using StemGrowthTest = GrowthTest;

TEST_F(StemGrowthTest, SixteenBarsAtSixtyFramesASecondWriteTheStepTraceOnTime) {
    std::string expectedTrace;
    for (const Spawn& s : stemSpawns)
        for (int i = 0; i < 4; ++i)
            expectedTrace += "sidx:" + std::to_string(s.sidx);

    std::vector<Spawn> seen;
    ::testing::internal::CaptureStdout();
    for (int frame = 0; frameClock(frame) < stemEndClock; ++frame) {
        const irr::f32 clock = static_cast<irr::f32>(frameClock(frame));
        if (frame == 0)
            plantStem(growth, clock);
        const std::size_t before = growth.turtles.size();
        const int sidxBefore = growth.sidx;
        growthPass(growth, driver, clock);
        if (growth.turtles.size() != before)
            seen.push_back({frame, sidxBefore});
    }
    const std::string trace = ::testing::internal::GetCapturedStdout();

    EXPECT_EQ(trace, expectedTrace);
    ASSERT_EQ(seen.size(), stemSpawns.size());
    for (std::size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].frame, stemSpawns[i].frame) << "spawn " << i;
        EXPECT_EQ(seen[i].sidx, stemSpawns[i].sidx) << "spawn " << i;
    }
    EXPECT_EQ(growth.turtles.size(), 1u + 4u * stemSpawns.size());
    EXPECT_EQ(growth.sidx, 0);
}
