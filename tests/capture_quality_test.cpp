// SPDX-License-Identifier: MIT
// The pictures of a capture as a viewer gets them: the video's colours decoded as its tags say against the
// stills of the same moments.

#include "support/capture_fixture.h"
#include "support/decoded_frames.h"

#include <cstdio>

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

} // namespace
