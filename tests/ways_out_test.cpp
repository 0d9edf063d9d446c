// SPDX-License-Identifier: MIT
// Escape and a window close in every span of the schedule. A real run reaches the last scene after almost
// three minutes, so these drive the fast-clock copy of the demo: the demo itself, with its own track, whose
// music clock runs fastClockSpeed times as fast on a silent output. Each way out ends the show at once with
// status 0 and leaves the X screen as it found it: the same size, no grab of keyboard or pointer. A standard
// output nobody reads any more changes none of that.

#include "copies/fast_clock.h"
#include "platform/globals.h"
#include "support/child_process.h"
#include "support/running_show.h"
#include "support/scratch_dir.h"
#include "support/shell.h"
#include "support/virtual_screen.h"
#include "support/window_probe.h"
#include "core/show_time.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <ostream>
#include <sys/wait.h>
#include <thread>
#include <tuple>
#include <unistd.h>

namespace zorvik {

static void PrintTo(const Scene& scene, std::ostream* out) {
    *out << scene.name;
}

} // namespace zorvik

namespace zorvik::testing {
namespace {

enum class WayOut { escape, windowClose };

const char* wayName(WayOut way) {
    return way == WayOut::escape ? "Escape" : "WindowClose";
}

void PrintTo(WayOut way, std::ostream* out) {
    *out << wayName(way);
}

class WaysOutTest : public ::testing::TestWithParam<std::tuple<Scene, WayOut>> {};

TEST_P(WaysOutTest, EndsTheShowAtOnceWithZeroAndLeavesTheScreenAsItWas) {
    const auto& [scene, way] = GetParam();
    const int bars = scene.middleBar(); // taken in the middle of the scene
    RunningShow show(ZORVIK_FAST_CLOCK_BINARY);
    ASSERT_FALSE(show.window.empty()) << show.errors();
    const ScreenState before = screenState(show.screen.name());
    // The first pictures come with the first ms of music.
    ASSERT_TRUE(show.waitForPictures(30000)) << show.errors();
    std::this_thread::sleep_for(std::chrono::milliseconds(bars * bar / fastClockSpeed));
    ASSERT_EQ(waitpid(show.demo.pid, nullptr, WNOHANG), 0) << "the show ended by itself: " << show.errors();

    const long long asked = nowMs();
    if (way == WayOut::escape)
        shellOutput("DISPLAY=" + show.screen.name() + " xdotool key --window " + show.window + " Escape");
    else
        ASSERT_TRUE(requestClose(show.screen.name(), show.window));
    EXPECT_EQ(waitForExit(show.demo, 5000), 0) << show.errors();
    const long long tookMs = nowMs() - asked;
    std::printf("%s at bar %d: ended %lld ms after the way out was taken\n", scene.name, bars, tookMs);

    // The stem's step trace starts at bar 56: whether it is there tells that the clock got where it should.
    const bool pastTheStemStart = readFile(show.demo.stdoutPath).find("sidx:") != std::string::npos;
    EXPECT_EQ(pastTheStemStart, bars > 56) << "the show was not in the " << scene.name << " scene";

    const ScreenState after = screenState(show.screen.name());
    EXPECT_EQ(after.width, before.width);
    EXPECT_EQ(after.height, before.height);
    EXPECT_TRUE(after.keyboardFree);
    EXPECT_TRUE(after.pointerFree);
}

std::string momentName(const ::testing::TestParamInfo<std::tuple<Scene, WayOut>>& info) {
    return std::string(wayName(std::get<1>(info.param))) + "In" + std::get<0>(info.param).name;
}

INSTANTIATE_TEST_SUITE_P(EverySpan, WaysOutTest,
                         ::testing::Combine(::testing::ValuesIn(scenes()),
                                            ::testing::Values(WayOut::escape, WayOut::windowClose)),
                         momentName);

} // namespace
} // namespace zorvik::testing

namespace zorvik::testing {
namespace {

// Standard output a pipe whose reader has gone, as in `zorvik | true`: the stem's trace from bar 56 on cannot
// be written, which must neither end the show nor change its status, at its natural end as on Escape.
enum class End { byItself, escapeInTheStem };

class WaysOutClosedOutputTest : public ::testing::TestWithParam<End> {};

TEST_P(WaysOutClosedOutputTest, ATraceNobodyReadsChangesNothing) {
    VirtualScreen screen(640, 360);
    ASSERT_TRUE(screen.ok());
    const ScratchDir scratch("zorvik-status");
    const std::string statusPath = scratch.file("status");
    Child pipeline =
        startProgram("/bin/sh", screen.name(), {},
                     {"-c", "(\"$0\"; echo $? > \"$1\") | true", ZORVIK_FAST_CLOCK_BINARY, statusPath});
    if (GetParam() == End::escapeInTheStem) {
        const std::string window = waitForWindow(screen.name(), "Zorvik and Meranthea", 30000);
        ASSERT_FALSE(window.empty()) << readFile(pipeline.stderrPath);
        const long long deadline = nowMs() + 30000;
        while (litShare(screen.name(), window) <= 0.05 && nowMs() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        std::this_thread::sleep_for(std::chrono::milliseconds(64 * bar / fastClockSpeed));
        shellOutput("DISPLAY=" + screen.name() + " xdotool key --window " + window + " Escape");
    }
    // The whole show on the fast clock takes about 13 s.
    EXPECT_EQ(waitForExit(pipeline, 60000), 0);
    EXPECT_EQ(readFile(statusPath), "0\n") << readFile(pipeline.stderrPath);
}

INSTANTIATE_TEST_SUITE_P(WaysOut, WaysOutClosedOutputTest,
                         ::testing::Values(End::byItself, End::escapeInTheStem),
                         [](const ::testing::TestParamInfo<End>& end) {
                             return end.param == End::byItself ? "AtTheEnd" : "OnEscapeInTheStem";
                         });

} // namespace
} // namespace zorvik::testing
