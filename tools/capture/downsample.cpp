// SPDX-License-Identifier: MIT
#include "downsample.h"

namespace zorvik {

// Builds one output row at a time, adding its n rows of samples into one sum per channel, so only
// a single row of sums is held.
void boxDownsample(const std::vector<unsigned char>& rgba, int n, Picture& out) {
    const std::size_t bigWidth = static_cast<std::size_t>(out.width) * n;
    const unsigned samples = static_cast<unsigned>(n * n);
    std::vector<unsigned> sums(static_cast<std::size_t>(out.width) * 4);
    for (int y = 0; y < out.height; ++y) {
        std::fill(sums.begin(), sums.end(), 0u);
        for (int row = 0; row < n; ++row) {
            const unsigned char* in = rgba.data() + (static_cast<std::size_t>(y) * n + row) * bigWidth * 4;
            for (std::size_t x = 0; x < bigWidth; ++x)
                for (std::size_t c = 0; c < 4; ++c)
                    sums[x / n * 4 + c] += in[x * 4 + c];
        }
        unsigned char* to = out.rgba.data() + static_cast<std::size_t>(y) * out.width * 4;
        // Adding half the divisor rounds to nearest: for n = 2, a sum of 10 gives (10 + 2) / 4 =
        // 3.
        for (std::size_t i = 0; i < sums.size(); ++i)
            to[i] = static_cast<unsigned char>((sums[i] + samples / 2) / samples);
    }
}

} // namespace zorvik
