// SPDX-License-Identifier: MIT
#pragma once

// The arithmetic of the benchmark: which scene a frame belongs to and the figures of a span's frames.

#include "core/show_time.h"

#include <string>
#include <vector>

namespace zorvik {

// The index in sceneParts of the part the music clock falls in (a part holds its start, not its end; the
// last holds everything after it).
std::size_t benchSpanOf(int clock);

// Median, 95th and 99th percentile by nearest rank (the smallest value with at least that share of the
// values at or below it) and the largest value. All 0 for no values.
struct Percentiles {
    double median = 0;
    double p95 = 0;
    double p99 = 0;
    double worst = 0;
};
Percentiles percentiles(std::vector<double> values);

// The frames of a span that are hitches: slower than `factor` times the median of their `neighbours`
// nearest frames of the same span (for an even count the mean of the middle two), plus `slackMs`. The neighbours are the frames on either side, half
// before and half after; at the span's ends, where one side runs short, the other side makes up the
// count. A scene whose frames grow costlier over the span has none; a lone slow frame is one.
struct HitchRule {
    std::size_t neighbours = 30;
    double factor = 2.0;
    double slackMs = 5.0;
};
std::vector<std::size_t> hitches(const std::vector<double>& frameMs, const HitchRule& rule = {});

// Whether the benchmark draws a frame of the fill floor after show frame `frame` (counted from 0): after
// every `every`-th frame, and after the last frame of each span, so that every span, however short, has
// floor frames of its own time. nextSpan is the span of the frame after it (the same span when there is
// none).
bool floorFrameFollows(long frame, std::size_t span, std::size_t nextSpan, long every);

// The bars of sceneParts[index]: "0–8", or "88–end" for the last.
std::string spanBars(std::size_t index);

} // namespace zorvik
