// SPDX-License-Identifier: MIT
#include "bench_figures.h"

#include "platform/globals.h"

#include <algorithm>
#include <cmath>

namespace zorvik {

std::size_t benchSpanOf(int clock) {
    std::size_t index = 0;
    while (index + 1 < scenePartCount && clock >= sceneParts[index + 1].fromBar * bar)
        ++index;
    return index;
}

Percentiles percentiles(std::vector<double> values) {
    Percentiles result;
    if (values.empty())
        return result;
    std::sort(values.begin(), values.end());
    const auto rank = [&](double share) {
        const auto n = static_cast<std::size_t>(std::ceil(share * static_cast<double>(values.size())));
        return values[std::max<std::size_t>(n, 1) - 1];
    };
    result.median = rank(0.50);
    result.p95 = rank(0.95);
    result.p99 = rank(0.99);
    result.worst = values.back();
    return result;
}

std::string spanBars(std::size_t index) {
    const ScenePart& span = sceneParts[index];
    return std::to_string(span.fromBar) + "–" +
           (index + 1 == scenePartCount ? "end" : std::to_string(span.toBar));
}

} // namespace zorvik
