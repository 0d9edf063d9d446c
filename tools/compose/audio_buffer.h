// SPDX-License-Identifier: MIT
#pragma once

// Two channels of float samples at the piece's sample rate.

#include <vector>

namespace zorvik {

struct StereoBuffer {
    explicit StereoBuffer(long samples) : left(samples), right(samples) {}
    long size() const { return static_cast<long>(left.size()); }
    void clear() {
        std::fill(left.begin(), left.end(), 0.0f);
        std::fill(right.begin(), right.end(), 0.0f);
    }
    void add(long i, double l, double r) {
        left[i] += static_cast<float>(l);
        right[i] += static_cast<float>(r);
    }

    std::vector<float> left;
    std::vector<float> right;
};

} // namespace zorvik
