// SPDX-License-Identifier: MIT
#include "support/decoded_frames.h"

#include "support/shell.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace zorvik::testing {

// Decodes a video into RGB frames and measures how far two frames differ. decodeFrames asks
// ffprobe for the size, then cuts ffmpeg's raw output into frames of that size; an empty result
// means that something failed or nothing was decoded. The measures index both frames by the layout
// of the first, so both must have the same size.
std::vector<RgbFrame> decodeFrames(const std::string& path) {
    const std::string size =
        shellOutput("ffprobe -v error -select_streams v:0 -show_entries stream=width,height "
                    "-of csv=s=x:p=0 '" +
                    path + "'");
    RgbFrame shape;
    if (std::sscanf(size.c_str(), "%dx%d", &shape.width, &shape.height) != 2)
        return {};
    // "auto" reads the matrix and the range from the frames' tags (without tags ffmpeg takes BT.601); the
    // chroma is interpolated to full size, as players do.
    const std::string command =
        "ffmpeg -v error -i '" + path +
        "' -vf scale=in_color_matrix=auto:in_range=auto:flags=bicubic+accurate_rnd+full_chroma_int "
        "-f rawvideo -pix_fmt rgb24 -";
    std::vector<RgbFrame> frames;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return frames;
    shape.rgb.resize(static_cast<std::size_t>(shape.width) * shape.height * 3);
    // Each full read is copied into the list and the buffer reused; a short read ends the loop and
    // its partial frame is dropped.
    while (std::fread(shape.rgb.data(), 1, shape.rgb.size(), pipe) == shape.rgb.size())
        frames.push_back(shape);
    // A decode that fails midway must not pass for a shorter video, so its frames are discarded.
    if (pclose(pipe) != 0)
        frames.clear();
    return frames;
}

// Signed differences cancel within a block, so fine noise mostly vanishes while a shift in colour
// stays. Blocks that would cross the right or bottom edge are left out: at width 10 and block 4,
// columns 8 and 9 do not count.
PerChannel blockMeanDifference(const RgbFrame& a, const RgbFrame& b, int block) {
    PerChannel sum{};
    long blocks = 0;
    for (int by = 0; by + block <= a.height; by += block)
        for (int bx = 0; bx + block <= a.width; bx += block) {
            PerChannel difference{};
            for (int y = by; y < by + block; ++y)
                for (int x = bx; x < bx + block; ++x)
                    for (int c = 0; c < 3; ++c) {
                        const std::size_t i = (static_cast<std::size_t>(y) * a.width + x) * 3 + c;
                        difference[c] += a.rgb[i] - b.rgb[i];
                    }
            // In a 2x2 block, red differences of 4, -4, 2 and 2 add up to 4 and count as 1.
            for (int c = 0; c < 3; ++c)
                sum[c] += std::abs(difference[c]) / (block * block);
            ++blocks;
        }
    for (double& channel : sum)
        channel /= static_cast<double>(blocks);
    return sum;
}

double meanDifference(const RgbFrame& a, const RgbFrame& b) {
    double sum = 0;
    for (std::size_t i = 0; i < a.rgb.size(); ++i)
        sum += std::abs(a.rgb[i] - b.rgb[i]);
    return sum / static_cast<double>(a.rgb.size());
}

PerChannel meanColour(const RgbFrame& frame) {
    PerChannel sum{};
    for (std::size_t i = 0; i < frame.rgb.size(); ++i)
        sum[i % 3] += frame.rgb[i];
    for (double& channel : sum)
        channel /= static_cast<double>(frame.rgb.size() / 3);
    return sum;
}

double psnr(const RgbFrame& a, const RgbFrame& b) {
    double squares = 0;
    for (std::size_t i = 0; i < a.rgb.size(); ++i) {
        const double d = a.rgb[i] - b.rgb[i];
        squares += d * d;
    }
    // Identical frames would divide by zero below.
    if (squares == 0)
        return std::numeric_limits<double>::infinity();
    // A difference of 1 in every sample gives 10 * log10(65025), about 48.1 dB.
    return 10 * std::log10(255.0 * 255.0 * static_cast<double>(a.rgb.size()) / squares);
}

} // namespace zorvik::testing
