// SPDX-License-Identifier: MIT
// The photosensitive screening: its measures on synthetic clips that are plainly hazardous or plainly not,
// and the real show from start to end, which must pass.

#include "screening.h"
#include "screening_report.h"

#include "support/case_names.h"
#include "support/child_process.h"
#include "support/shell.h"
#include "support/virtual_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>

using namespace zorvik;
namespace support = zorvik::testing;

namespace {

struct Rgb8 {
    unsigned char r, g, b;
};

constexpr int clipWidth = 64, clipHeight = 36, clipFps = 30, clipSeconds = 2;
constexpr Rgb8 black{0, 0, 0}, white{255, 255, 255};
// Pure red and the grey that gives the same light: a red flash with no change of luminance.
constexpr Rgb8 red{255, 0, 0}, greyAsBrightAsRed{127, 127, 127};

using Clip = std::function<Rgb8(int x, int y, int frame)>;

// Two seconds of the clip, screened.
std::vector<SecondFigures> screen(const Clip& clip) {
    Screening screening(clipWidth, clipHeight);
    Picture picture(clipWidth, clipHeight);
    for (int frame = 0; frame < clipFps * clipSeconds; ++frame) {
        for (int y = 0; y < clipHeight; ++y)
            for (int x = 0; x < clipWidth; ++x) {
                const Rgb8 c = clip(x, y, frame);
                unsigned char* p = &picture.rgba[(static_cast<std::size_t>(y) * clipWidth + x) * 4];
                p[0] = c.r;
                p[1] = c.g;
                p[2] = c.b;
            }
        screening.add(picture, frame * 1000 / clipFps);
    }
    return screening.seconds();
}

// The whole screen alternating between two colours, `hz` full cycles a second.
Clip flash(double hz, Rgb8 a, Rgb8 b) {
    const int half = static_cast<int>(clipFps / hz / 2);
    return [=](int, int, int frame) { return (frame / half) % 2 ? b : a; };
}

struct ClipCase {
    const char* name;
    Clip clip;
    bool flash, red, pattern;
};

class ScreeningClip : public ::testing::TestWithParam<ClipCase> {};

TEST_P(ScreeningClip, IsFlaggedForWhatItHolds) {
    const ClipCase& c = GetParam();
    const std::vector<SecondFigures> seconds = screen(c.clip);
    ASSERT_EQ(seconds.size(), static_cast<std::size_t>(clipSeconds));
    const auto any = [&](bool (SecondFigures::*over)() const) {
        return std::any_of(seconds.begin(), seconds.end(),
                           [&](const SecondFigures& s) { return (s.*over)(); });
    };
    const std::string report = screeningReport({clipWidth, clipHeight, clipFps}, seconds);
    EXPECT_EQ(any(&SecondFigures::flashOver), c.flash) << report;
    EXPECT_EQ(any(&SecondFigures::redOver), c.red) << report;
    EXPECT_EQ(any(&SecondFigures::patternOver), c.pattern) << report;
    EXPECT_EQ(anyOver(seconds), c.flash || c.red || c.pattern);
    EXPECT_NE(report.find(anyOver(seconds) ? "Over the limits in second" : "No second over the limits."),
              std::string::npos)
        << report;
}

INSTANTIATE_TEST_SUITE_P(
    Clips, ScreeningClip,
    ::testing::Values(
        ClipCase{"FiveHertzFlash", flash(5, black, white), true, false, false},
        ClipCase{"TwoHertzFlash", flash(2, black, white), false, false, false},
        ClipCase{"FiveHertzRedFlashAtOneLight", flash(5, greyAsBrightAsRed, red), false, true, false},
        // Light and dark stripes, 8 pixels a pair, sliding two pixels a frame: the screen's mean stays, but
        // every spot flickers at 7.5 Hz, a quarter of them rising while another quarter falls.
        ClipCase{"MovingStripes",
                 [](int x, int, int frame) { return ((x + 2 * frame) / 4) % 2 ? white : black; }, true, false,
                 true},
        ClipCase{"StillGradient",
                 [](int x, int, int) {
                     const auto v = static_cast<unsigned char>(x * 255 / (clipWidth - 1));
                     return Rgb8{v, v, v};
                 },
                 false, false, false}),
    support::ByName());

// The whole show, so that a picture or an effect anywhere in it is screened (the planes, which sweep their
// paintings across the screen, among them); small and at a low rate, about a minute on an idle machine, but
// with every frame of that rate read.
TEST(ScreeningShow, TheWholeShowPasses) {
    const support::VirtualScreen display(640, 480);
    ASSERT_TRUE(display.ok());
    support::Child child = support::startProgram(ZORVIK_CAPTURE, display.name(), {},
                                                 {"--screening", "--size", "320x180", "--fps", "30"});
    const int status = support::waitForExit(child, 540000);
    const std::string report = support::readFile(child.stdoutPath);
    EXPECT_EQ(status, 0) << report << support::readFile(child.stderrPath);
    EXPECT_NE(report.find("Screening at 320x180, 30 fps"), std::string::npos) << report;
    EXPECT_NE(report.find("No second over the limits."), std::string::npos) << report;
    std::remove(child.stdoutPath.c_str());
    std::remove(child.stderrPath.c_str());
}

} // namespace
