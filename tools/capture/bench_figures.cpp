// SPDX-License-Identifier: MIT
#include "bench_figures.h"

#include "platform/globals.h"

#include <algorithm>
#include <cmath>

namespace zorvik {

std::size_t benchSpanOf(int clock) {
    std::size_t index = 0;
    while (index + 1 < scenePartCount && clock >= partFromBar(index + 1) * bar)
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

namespace {

// The median proper: for an even count the mean of the two middle values, so that a frame just after the
// content's cost steps up is judged against both sides of the step alike.
double middle(std::vector<double>& values) {
    const std::size_t half = values.size() / 2;
    std::nth_element(values.begin(), values.begin() + half, values.end());
    const double upper = values[half];
    if (values.size() % 2 == 1)
        return upper;
    return (*std::max_element(values.begin(), values.begin() + half) + upper) / 2;
}

} // namespace

std::vector<std::size_t> hitches(const std::vector<double>& frameMs, const HitchRule& rule) {
    std::vector<std::size_t> found;
    const std::size_t count = frameMs.size();
    const std::size_t others = std::min(rule.neighbours, count > 0 ? count - 1 : 0);
    std::vector<double> around;
    for (std::size_t i = 0; i < count; ++i) {
        // Half before, shifted to stay inside the span.
        std::size_t first = i >= others / 2 ? i - others / 2 : 0;
        first = std::min(first, count - 1 - others);
        around.clear();
        for (std::size_t j = first; around.size() < others; ++j)
            if (j != i)
                around.push_back(frameMs[j]);
        if (!around.empty() && frameMs[i] > rule.factor * middle(around) + rule.slackMs)
            found.push_back(i);
    }
    return found;
}

bool floorFrameFollows(long frame, std::size_t span, std::size_t nextSpan, long every) {
    return (frame + 1) % every == 0 || span != nextSpan;
}

std::string spanBars(std::size_t index) {
    return std::to_string(partFromBar(index)) + "–" +
           (index + 1 == scenePartCount ? "end" : std::to_string(partToBar(index)));
}

} // namespace zorvik
