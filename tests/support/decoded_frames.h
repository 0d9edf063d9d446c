// SPDX-License-Identifier: MIT
#pragma once

// Pictures as a viewer gets them: PNG stills and the frames of a video decoded by ffmpeg into 8-bit RGB, and
// the measures the capture's tests compare them by.

#include <array>
#include <string>
#include <vector>

namespace zorvik::testing {

struct RgbFrame {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb; // top row first

    bool operator==(const RgbFrame& other) const {
        return width == other.width && height == other.height && rgb == other.rgb;
    }
};

// Every frame of a picture or a video, a video's by the colour matrix and range its tags name, with exact
// rounding. Empty when ffmpeg cannot read it.
std::vector<RgbFrame> decodeFrames(const std::string& path);

using PerChannel = std::array<double, 3>;

// The mean over block x block squares of the difference of the squares' mean colours, per channel: it keeps
// chroma subsampling and coding noise out and colour conversion errors in. The frames have the same size.
PerChannel blockMeanDifference(const RgbFrame& a, const RgbFrame& b, int block);

// The mean absolute difference per pixel and channel.
double meanDifference(const RgbFrame& a, const RgbFrame& b);

// The mean colour of the frame.
PerChannel meanColour(const RgbFrame& frame);

// The peak signal-to-noise ratio of b against a over all channels, in dB; infinity when they are equal.
double psnr(const RgbFrame& a, const RgbFrame& b);

} // namespace zorvik::testing
