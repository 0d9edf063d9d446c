// SPDX-License-Identifier: MIT
#pragma once

// The arithmetic of the benchmark: which scene a frame belongs to and the figures of a span's frames.

#include "timeline/scene_spans.h"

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

// The bars of sceneParts[index]: "0–8", or "88–end" for the last.
std::string spanBars(std::size_t index);

} // namespace zorvik
