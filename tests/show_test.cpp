// SPDX-License-Identifier: MIT
// The whole program on a private X screen, from the music start to each way out. Copies of the demo with
// fixture tracks in place of its music keep this to seconds: 20 s of mono (long), 3030 ms of chirp (short),
// and a picture where the music should be (broken).

#include "support/case_names.h"
#include "support/running_show.h"
#include "support/window_probe.h"

#include <gtest/gtest.h>

using namespace zorvik::testing;

TEST(Show, ClosingTheWindowEndsItWithZero) {
    RunningShow show(ZORVIK_LONG_TRACK_BINARY);
    ASSERT_FALSE(show.window.empty()) << show.errors();
    ASSERT_TRUE(show.waitForPictures(15000)) << show.errors();

    ASSERT_TRUE(requestClose(show.screen.name(), show.window));
    // The normal end: device dropped, player stopped and its thread joined.
    EXPECT_EQ(waitForExit(show.demo, 5000), 0) << show.errors();
}

TEST(Show, EndsByItselfTheEndMarginBeforeItsTrackDoes) {
    RunningShow show(ZORVIK_SHORT_TRACK_BINARY);
    ASSERT_FALSE(show.window.empty()) << show.errors();
    EXPECT_EQ(waitForExit(show.demo, 30000), 0) << show.errors();
    // The sound played at least 3030 - 200 ms of its track.
    EXPECT_GE(nowMs() - show.startedMs, 2830) << show.errors();
}

TEST(Show, WhenItsMusicCannotStartItSaysSoAndEndsWithTwo) {
    RunningShow show(ZORVIK_BROKEN_TRACK_BINARY);
    ASSERT_FALSE(show.window.empty()) << show.errors();
    EXPECT_EQ(waitForExit(show.demo, 30000), 2) << show.errors();
    EXPECT_GE(nowMs() - show.startedMs, 5000) << "it gave the music less than 5 s";
    const std::string errors = show.errors();
    EXPECT_NE(errors.find("zorvik: the music did not start within 5 s"), std::string::npos) << errors;
    EXPECT_NE(errors.find("no decodable"), std::string::npos) << errors;
}

namespace {

// A desktop short of something the show would like; the environment entry takes it away.
struct ShortDesktop {
    const char* name;
    const char* environment;
    const char* said; // what the demo or its engine says about it on stderr
};

class ShowOnAShortDesktopTest : public ::testing::TestWithParam<ShortDesktop> {};

} // namespace

TEST_P(ShowOnAShortDesktopTest, TheShowRunsWithoutItAndEscapeEndsItWithZero) {
    const ShortDesktop& desktop = GetParam();
    RunningShow show(ZORVIK_LONG_TRACK_BINARY, {desktop.environment});
    ASSERT_FALSE(show.window.empty()) << show.errors();
    EXPECT_TRUE(show.waitForPictures(15000)) << show.errors();

    shellOutput("DISPLAY=" + show.screen.name() + " xdotool key --window " + show.window + " Escape");
    EXPECT_EQ(waitForExit(show.demo, 5000), 0) << show.errors();
    EXPECT_NE(show.errors().find(desktop.said), std::string::npos) << show.errors();
}

// Without a sound device the silent output keeps the clock; without ARB programs the lit sphere is drawn
// solid with its picture.
INSTANTIATE_TEST_SUITE_P(
    Show, ShowOnAShortDesktopTest,
    ::testing::Values(ShortDesktop{"NoSoundDevice", "ALSA_CONFIG_PATH=/nonexistent", "no sound device"},
                      ShortDesktop{"NoArbPrograms",
                                   "MESA_EXTENSION_OVERRIDE=-GL_ARB_vertex_program -GL_ARB_fragment_program",
                                   "shader compilation failed"}),
    ByName());
