// SPDX-License-Identifier: MIT
// The supersampled frame filtered down: each pixel the rounded mean of its own n x n samples, no more.

#include "downsample.h"

#include <gtest/gtest.h>

namespace zorvik {
namespace {

TEST(CaptureDownsample, EachPixelIsTheMeanOfItsOwnSamples) {
    // 2x1 pixels from 4x2 samples: a hard edge inside the first pixel, a flat second one.
    const std::vector<unsigned char> samples = {
        0,   0, 0, 255, 255, 255, 255, 255, 10, 20, 30, 40, 10, 20, 30, 40,
        255, 0, 0, 255, 255, 0,   0,   255, 10, 20, 30, 40, 10, 20, 30, 40,
    };
    Picture out(2, 1);
    boxDownsample(samples, 2, out);
    // (0 + 255 + 255 + 255) / 4 = 191.25; (0 + 255 + 0 + 0) / 4 = 63.75; the second pixel stays as it was.
    EXPECT_EQ(out.rgba, (std::vector<unsigned char>{191, 64, 64, 255, 10, 20, 30, 40}));
}

} // namespace
} // namespace zorvik
