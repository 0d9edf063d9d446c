#include "score.h"

#include <cmath>

namespace zorvik {

double Curve::at(double bar) const {
    if (points.empty()) {
        return 0.0;
    }
    if (bar <= points.front().first) {
        return points.front().second;
    }
    for (std::size_t i = 1; i < points.size(); ++i) {
        const auto& [b1, v1] = points[i];
        if (bar < b1) {
            const auto& [b0, v0] = points[i - 1];
            const double x = (bar - b0) / (b1 - b0);
            return v0 * std::pow(v1 / v0, x);
        }
    }
    return points.back().second;
}

} // namespace zorvik
