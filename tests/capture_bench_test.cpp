// SPDX-License-Identifier: MIT
// The benchmark's arithmetic: which scene a frame is counted in, the percentiles of its frame times, which
// frames are hitches and where the fill floor's frames go.

#include "bench_figures.h"
#include "platform/globals.h"

#include <gtest/gtest.h>

namespace zorvik {
namespace {

TEST(BenchFigures, FramesFallInTheSpanOfTheirBar) {
    const struct {
        int clock;
        const char* part;
    } cases[] = {
        {0, "title"},
        {partStart(Part::litSphere) * bar - 1, "title"},
        {partStart(Part::litSphere) * bar, "lit sphere"},
        {partStart(Part::gallery) * bar, "gallery"},
        {partEnd(Part::stem) * bar - 1, "stem"},
        {partStart(Part::flock) * bar, "flock"},
        {200000, "flock"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(sceneParts[benchSpanOf(c.clock)].part, c.part) << "clock " << c.clock;
}

TEST(BenchFigures, TheLastSpanRunsToTheEndOfTheShow) {
    EXPECT_EQ(spanBars(0), "0–8");
    EXPECT_EQ(spanBars(scenePartCount - 1), "88–end");
}

TEST(BenchFigures, PercentilesByNearestRank) {
    std::vector<double> hundred;
    for (int i = 100; i >= 1; --i)
        hundred.push_back(i);
    const Percentiles p = percentiles(hundred);
    EXPECT_EQ(p.median, 50);
    EXPECT_EQ(p.p95, 95);
    EXPECT_EQ(p.p99, 99);
    EXPECT_EQ(p.worst, 100);

    const Percentiles one = percentiles({7.5});
    EXPECT_EQ(one.median, 7.5);
    EXPECT_EQ(one.p99, 7.5);

    const Percentiles none = percentiles({});
    EXPECT_EQ(none.median, 0);
    EXPECT_EQ(none.p99, 0);
}

// A steady 10 ms with the frames at the given places replaced.
std::vector<double> steady(std::size_t count, std::vector<std::pair<std::size_t, double>> changed = {}) {
    std::vector<double> frames(count, 10.0);
    for (const auto& [at, ms] : changed)
        frames[at] = ms;
    return frames;
}

TEST(BenchFigures, HitchesAreFramesFarAboveTheirNeighbourhood) {
    std::vector<double> ramp; // a scene growing costlier, 10 to 60 ms
    for (int i = 0; i < 300; ++i)
        ramp.push_back(10.0 + i / 6.0);
    std::vector<double> step = steady(200); // content switching from 10 to 30 ms at once
    std::fill(step.begin() + 100, step.end(), 30.0);
    const struct {
        const char* what;
        std::vector<double> frames;
        std::vector<std::size_t> expected;
    } cases[] = {
        {"steady", steady(100), {}},
        {"lone slow frame", steady(100, {{50, 26.0}}), {50}},
        {"just within the bound", steady(100, {{50, 25.0}}), {}},
        {"two slow frames together", steady(100, {{50, 40.0}, {51, 40.0}}), {50, 51}},
        // At the span's ends the neighbourhood lies on one side: a compile in the first frame shows.
        {"slow first frame", steady(100, {{0, 60.0}}), {0}},
        {"slow last frame", steady(100, {{99, 60.0}}), {99}},
        {"costlier over the span", ramp, {}},
        {"costlier at once", step, {}},
        {"short span", steady(5, {{2, 40.0}}), {2}},
        {"one frame", steady(1), {}},
        {"no frames", {}, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(hitches(c.frames), c.expected) << c.what;
}

TEST(BenchFigures, EverySpanGetsFloorFramesOfItsOwn) {
    // Every tenth frame, and the last of each span even where it is not a tenth.
    EXPECT_FALSE(floorFrameFollows(0, 0, 0, 10));
    EXPECT_TRUE(floorFrameFollows(9, 0, 0, 10));
    EXPECT_TRUE(floorFrameFollows(19, 0, 0, 10));
    EXPECT_TRUE(floorFrameFollows(3, 0, 1, 10));
    EXPECT_FALSE(floorFrameFollows(4, 1, 1, 10));
}

} // namespace
} // namespace zorvik
