// SPDX-License-Identifier: MIT
// A split render as a person makes it: the ranges drawn by GNU parallel in two processes and joined, against
// the render in one piece; a range stopped while it draws and a join that lacks one, each named, nothing
// half-written left behind; a range cut short is found and kept.

#include "support/capture_fixture.h"
#include "support/decoded_frames.h"

#include <csignal>
#include <filesystem>
#include <thread>

using namespace zorvik::testing;
namespace fs = std::filesystem;

namespace {

using CaptureSplit = CaptureFixture;

// When each frame is shown, and each packet of the music with its length. A range's first frame carries the
// encoder's note of its settings as side data, which ffprobe shows as an empty field.
std::string timestamps(const std::string& video) {
    const std::string probe = "ffprobe -v error -of csv=p=0 " + video;
    return shellOutput(probe + " -select_streams v -show_entries frame=pts | cut -d, -f1 | grep .") + "\n" +
           shellOutput(probe +
                       " -select_streams a -show_entries packet=pts,duration | cut -d, -f1,2 | grep .");
}

std::vector<std::string> filesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(CaptureSplit, RangesDrawnApartJoinIntoTheVideoInOnePiece) {
    // Five seconds and a half: ranges of three seconds and of two and a half.
    const std::vector<std::string> settings = {"--size", "320x180", "--from", "1000", "--to", "6500"};
    const auto with = [&](std::vector<std::string> more) {
        more.insert(more.begin(), settings.begin(), settings.end());
        return more;
    };
    const std::string one = folder + "/one.mp4", joined = folder + "/joined.mp4";
    ASSERT_EQ(capture(with({"--video", one})), 0) << err;

    // The documented command: one process per range, side by side, the first failure stopping the others.
    std::string command = "parallel -j2 --halt now,fail=1 " ZORVIK_CAPTURE;
    for (const std::string& s : with({"--video", joined}))
        command += " '" + s + "'";
    Child parts = startProgram("/bin/sh", screen->name(), {}, {"-c", command + " --part {}/2 ::: 1 2"});
    ASSERT_EQ(waitForExit(parts, 120000), 0) << readFile(parts.stderrPath);
    EXPECT_NE(readFile(parts.stderrPath).find("whole: "), std::string::npos) << "the whole render's progress";
    // The join needs ffmpeg alone, not ffprobe (before, a missing ffprobe was blamed on every range).
    const std::string ffmpegAlone = folder + "/bin";
    fs::create_directory(ffmpegAlone);
    fs::create_symlink(shellOutput("command -v ffmpeg"), ffmpegAlone + "/ffmpeg");
    ASSERT_EQ(capture(with({"--video", joined, "--join", "2"}), screen->name(), {"PATH=" + ffmpegAlone}), 0)
        << err;
    fs::remove_all(ffmpegAlone);

    EXPECT_EQ(filesIn(folder), (std::vector<std::string>{"joined.mp4", "one.mp4"})) << "the ranges are gone";
    // The same frames at the same times, and the music on the same packets: in sync across the join.
    EXPECT_EQ(timestamps(joined), timestamps(one));
    const std::vector<RgbFrame> a = decodeFrames(one), b = decodeFrames(joined);
    ASSERT_EQ(a.size(), 330u);
    ASSERT_EQ(b.size(), a.size());
    for (std::size_t i = 0; i < a.size(); ++i)
        EXPECT_GE(psnr(a[i], b[i]), 45.0) << "frame " << i;
    EXPECT_EQ(shellOutput("ffprobe -v error -select_streams v -show_entries stream=color_space -of csv=p=0 " +
                          joined),
              "bt709");
}

TEST_F(CaptureSplit, AFailedRangeIsNamedAndLeavesNothingHalfWritten) {
    // A range stopped while it draws, as GNU parallel stops the others when one fails.
    const std::string video = folder + "/long.mp4";
    Child part = startProgram(ZORVIK_CAPTURE, screen->name(), {},
                              {"--size", "320x180", "--to", "60000", "--video", video, "--part", "2/2"});
    const std::string status = video + ".range-2-of-2.progress";
    for (int waited = 0; !fs::exists(status) && waited < 600; ++waited)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ASSERT_TRUE(fs::exists(status)) << readFile(part.stderrPath);
    kill(part.pid, SIGTERM);
    EXPECT_EQ(waitForExit(part, 30000), 128 + SIGTERM);
    EXPECT_NE(readFile(part.stderrPath)
                  .find("range 2 of 2 (30.000 s to 60.000 s, " + video +
                        ".range-2-of-2.ts)"
                        ": stopped by signal 15"),
              std::string::npos)
        << readFile(part.stderrPath);
    EXPECT_EQ(filesIn(folder), std::vector<std::string>{});

    // A join short of one range and with another drawn at a different size names both and writes nothing.
    const std::string joined = folder + "/joined.mp4";
    const std::vector<std::string> settings = {"--size", "320x180", "--to", "2000", "--video", joined};
    const auto with = [&](std::vector<std::string> more) {
        more.insert(more.begin(), settings.begin(), settings.end());
        return more;
    };
    ASSERT_EQ(capture(with({"--part", "2/2"})), 0) << err;
    EXPECT_EQ(capture({"--size", "160x90", "--to", "2000", "--video", joined, "--join", "2"}), 1);
    const std::string range1 = joined + ".range-1-of-2.ts", range2 = joined + ".range-2-of-2.ts";
    EXPECT_NE(err.find("cannot join " + joined + ":\n  range 1 of 2 (0.000 s to 1.000 s, " + range1 +
                       ") is missing: draw it with --part 1/2\n  range 2 of 2 (1.000 s to 2.000 s, " +
                       range2 +
                       ") holds frames of 320x180 where 160x90 was asked for: draw it again with --part 2/2"),
              std::string::npos)
        << err;
    EXPECT_EQ(filesIn(folder), std::vector<std::string>{"joined.mp4.range-2-of-2.ts"});

    // A range cut short on its way (one packet of the transport stream less): its packets still count
    // whole, its last frame does not decode. Before, the join took it and removed the ranges.
    ASSERT_EQ(capture(with({"--part", "1/2"})), 0) << err;
    fs::resize_file(range1, fs::file_size(range1) - 188);
    EXPECT_EQ(capture(with({"--join", "2"})), 1);
    EXPECT_NE(err.find("range 1 of 2 (0.000 s to 1.000 s, " + range1 + ") "), std::string::npos) << err;
    EXPECT_NE(err.find(": draw it again with --part 1/2"), std::string::npos) << err;
    EXPECT_EQ(err.find("range 2 of 2"), std::string::npos) << err;
    EXPECT_EQ(filesIn(folder),
              (std::vector<std::string>{"joined.mp4.range-1-of-2.ts", "joined.mp4.range-2-of-2.ts"}));
}

} // namespace
