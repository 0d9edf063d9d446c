// SPDX-License-Identifier: MIT
#pragma once

// The arithmetic of the benchmark: which scene a frame belongs to and the figures of a span's frames.

#include <string>
#include <vector>

namespace zorvik {

// A stretch of the schedule with one scene on screen, in bars; toBar < 0 runs to the end of the show.
struct BenchSpan {
    int fromBar;
    int toBar;
    const char* scene;
};

extern const std::vector<BenchSpan> benchSpans;

// The index in benchSpans of the span the music clock falls in (a span holds its start, not its end).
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

// "0–8" or "88–end".
std::string spanBars(const BenchSpan& span);

} // namespace zorvik
