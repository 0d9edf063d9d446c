// SPDX-License-Identifier: MIT
// The benchmark's arithmetic: which scene a frame is counted in, and the percentiles of its frame times.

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
        {0, "title"},           {8 * bar - 1, "title"}, {8 * bar, "lit sphere"}, {36 * bar, "gallery"},
        {72 * bar - 1, "stem"}, {88 * bar, "flock"},    {200000, "flock"},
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

} // namespace
} // namespace zorvik
