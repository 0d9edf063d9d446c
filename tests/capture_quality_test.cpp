// SPDX-License-Identifier: MIT
// The pictures of a capture as a viewer gets them: the video's colours decoded as its tags say against the
// stills of the same moments, and the edges that supersampling smooths without changing the picture.

#include "support/capture_fixture.h"
#include "support/decoded_frames.h"

#include <cstdio>
#include <filesystem>

using namespace zorvik::testing;

namespace {

using CaptureQuality = CaptureFixture;

std::string still(const std::string& folder, int moment) {
    char name[32];
    std::snprintf(name, sizeof name, "/still-%06d.png", moment);
    return folder + name;
}

TEST_F(CaptureQuality, VideoFramesDecodedByTheirTagsHaveTheStillsColours) {
    // One frame a second: every moment below is a frame of the video, drawn once for both outputs.
    const std::vector<int> moments = {10000, 37000, 81000, 120000, 149000};
    const std::string video = folder + "/show.mp4";
    ASSERT_EQ(capture({"--size", "320x180", "--fps", "1", "--video", video, "--out", folder, "--at",
                       "10000,37000,81000,120000,149000"}),
              0)
        << err;
    EXPECT_EQ(
        shellOutput("ffprobe -v error -select_streams v -of default=noprint_wrappers=1 -show_entries "
                    "stream=pix_fmt,color_range,color_space,color_transfer,color_primaries " +
                    video),
        "pix_fmt=yuv420p\ncolor_range=tv\ncolor_space=bt709\ncolor_transfer=bt709\ncolor_primaries=bt709");
    const std::vector<RgbFrame> frames = decodeFrames(video);
    ASSERT_GT(frames.size(), static_cast<std::size_t>(moments.back() / 1000));
    for (const int moment : moments) {
        const std::vector<RgbFrame> picture = decodeFrames(still(folder, moment));
        ASSERT_EQ(picture.size(), 1u) << moment;
        const PerChannel off =
            blockMeanDifference(picture[0], frames[static_cast<std::size_t>(moment / 1000)], 8);
        for (int c = 0; c < 3; ++c)
            EXPECT_LE(off[c], 2.0) << "channel " << c << " at " << moment << " ms";
    }
}

TEST_F(CaptureQuality, SupersamplingHalvesTheEdgesErrorAndKeepsThePicture) {
    // Fine geometry: the shards, the tree's branches, the flock's wings; ten frames a second reach them soon.
    const std::vector<int> moments = {37275, 149100, 165067};
    std::vector<RgbFrame> stills[5];
    for (const int n : {1, 2, 4}) {
        const std::string dir = folder + "/x" + std::to_string(n);
        std::filesystem::create_directory(dir);
        ASSERT_EQ(capture({"--size", "320x180", "--fps", "10", "--supersample", std::to_string(n), "--at",
                           "37275,149100,165067", "--out", dir}),
                  0)
            << err;
        for (const int moment : moments) {
            const std::vector<RgbFrame> picture = decodeFrames(still(dir, moment));
            ASSERT_EQ(picture.size(), 1u);
            stills[n].push_back(picture[0]);
        }
    }
    for (std::size_t i = 0; i < moments.size(); ++i) {
        const RgbFrame& reference = stills[4][i];
        const double plain = meanDifference(stills[1][i], reference);
        const double twice = meanDifference(stills[2][i], reference);
        EXPECT_LE(twice, plain / 2) << moments[i] << " ms: " << twice << " against " << plain;
        const PerChannel before = meanColour(stills[1][i]), after = meanColour(stills[2][i]);
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(after[c], before[c], 1.0) << "channel " << c << " at " << moments[i] << " ms";
        std::printf("%d ms: mean difference to 4x %.2f at 1x, %.2f at 2x\n", moments[i], plain, twice);
    }
}

} // namespace
