// SPDX-License-Identifier: MIT
#include "score.h"

#include <algorithm>
#include <cmath>

namespace zorvik {

double Curve::at(double bar) const {
    if (points.empty()) {
        return 0.0;
    }
    if (bar <= points.front().first) {
        return points.front().second;
    }
    if (bar >= points.back().first) {
        return points.back().second;
    }
    // The first point after the bar; the mixer asks every few samples, so search rather than walk.
    const auto after =
        std::upper_bound(points.begin(), points.end(), bar,
                         [](double b, const std::pair<double, double>& p) { return b < p.first; });
    const auto& [b1, v1] = *after;
    const auto& [b0, v0] = *(after - 1);
    if (v0 == v1) {
        return v0;
    }
    return v0 * std::pow(v1 / v0, (bar - b0) / (b1 - b0));
}

} // namespace zorvik
