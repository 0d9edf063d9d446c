// SPDX-License-Identifier: MIT
// The real binary as an X11 client of Xwayland under headless Wayland compositors from the system's packages
// (weston, mutter, sway, kwin), each started here in the test's own namespaces, where most Linux desktops now
// run it. Whatever shape the output has at launch, portrait included, the show's window covers it from its
// first pictures with the picture between black bars; Escape typed on the compositor's own keyboard ends it
// with 0, also when a Wayland window had the focus before the launch, run after run; an output that changes
// while the show runs leaves the exit statuses as they are. The held-clock copy shows one picture as long as
// a case needs.

#include "copies/held_clock.h"
#include "core/letterbox.h"
#include "support/caption.h"
#include "support/case_names.h"
#include "support/child_process.h"
#include "support/shell.h"
#include "support/virtual_screen.h"
#include "support/wayland_desktop.h"
#include "support/window_probe.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <string>
#include <thread>

namespace zorvik::testing {
namespace {

void pause(int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

#define SKIP_WHERE_UNAVAILABLE(compositor)                                                                   \
    if (const std::string why = WaylandDesktop::unavailable(compositor); !why.empty())                       \
    GTEST_SKIP() << why

// The demo's window, and its first lit pictures.
struct Show {
    Child demo;
    std::string window;

    explicit Show(const std::string& display) {
        demo = startProgram(ZORVIK_HELD_CLOCK_BINARY, display);
        window = waitForWindow(display, demoCaption(), 60000);
        const long long deadline = nowMs() + 60000;
        while (!window.empty() && litShare(display, window) < 0.05 && nowMs() < deadline)
            pause(100);
    }
    bool lit(const std::string& display) const {
        return !window.empty() && litShare(display, window) >= 0.05;
    }
    std::string errors() const { return readFile(demo.stderrPath); }
    // Who had the keyboard, for a key that did not arrive.
    std::string focus(const std::string& display) const {
        return "focus " + focusedWindow(display) + ", the show's window " + window + ", " +
               shellOutput("DISPLAY=" + display + " xprop -root _NET_ACTIVE_WINDOW 2>&1") + ", " +
               shellOutput("DISPLAY=" + display + " xprop -id " + window + " _NET_WM_STATE 2>&1") + "\n" +
               errors();
    }
};

// What the window shows against the output: whether it covers it exactly, the pixels outside the centred
// 16:9 picture that are not black, and the share of the picture's edge that is lit.
struct Coverage {
    bool covers = false;
    long litOutside = 0;
    double litEdge = 0;
};

Coverage coverageOf(const std::string& display, const std::string& window, unsigned width, unsigned height) {
    Coverage seen;
    seen.covers = placeOf(display, window) == Place{0, 0, width, height};
    const std::vector<std::uint32_t> pixels = windowPixels(display, window);
    if (!seen.covers || pixels.size() != static_cast<std::size_t>(width) * height)
        return seen;
    const irr::core::rect<irr::s32> picture = letterbox({width, height}, 16.0f / 9.0f);
    const int left = picture.UpperLeftCorner.X, top = picture.UpperLeftCorner.Y;
    const int right = picture.LowerRightCorner.X - 1, bottom = picture.LowerRightCorner.Y - 1;
    long edge = 0;
    long litEdge = 0;
    for (int y = 0; y < static_cast<int>(height); ++y)
        for (int x = 0; x < static_cast<int>(width); ++x) {
            const bool lit = pixels[static_cast<std::size_t>(y) * width + x] != 0;
            const bool inside = x >= left && x <= right && y >= top && y <= bottom;
            const bool onEdge = inside && (x == left || x == right || y == top || y == bottom);
            seen.litOutside += !inside && lit;
            edge += onEdge;
            litEdge += onEdge && lit;
        }
    seen.litEdge = static_cast<double>(litEdge) / edge;
    return seen;
}

// The window covers the output exactly; in it, once the clock has reached its moment, the picture fills its
// centred rectangle to the edges (the tiles behind the sphere) and everything outside it is black.
void expectPictureBetweenBars(const std::string& display, const std::string& window, unsigned width,
                              unsigned height) {
    Coverage seen;
    const long long deadline = nowMs() + 30000;
    do {
        seen = coverageOf(display, window, width, height);
        if (seen.covers && seen.litEdge > 0.5 && seen.litOutside == 0)
            break;
        pause(200);
    } while (nowMs() < deadline);
    EXPECT_TRUE(seen.covers) << "the window is " << ::testing::PrintToString(placeOf(display, window));
    EXPECT_EQ(seen.litOutside, 0) << "the bars are not black";
    EXPECT_GT(seen.litEdge, 0.5) << "the picture does not reach its edges";
}

struct Shape {
    const char* name;
    Compositor compositor;
    int width, height; // the output's mode
    int quarterTurns;  // and its rotation
};

class WaylandShapes : public ::testing::TestWithParam<Shape> {};

TEST_P(WaylandShapes, TheShowCoversTheOutputWithThePictureBetweenBlackBarsAndEscapeEndsIt) {
    const Shape& shape = GetParam();
    SKIP_WHERE_UNAVAILABLE(shape.compositor);
    WaylandDesktop desktop(shape.compositor, shape.width, shape.height, shape.quarterTurns);
    ASSERT_EQ(desktop.failure(), "");
    const std::string& display = desktop.xDisplay();
    const ScreenState before = screenState(display);
    Show show(display);
    ASSERT_TRUE(show.lit(display)) << show.errors();
    const bool turned = shape.quarterTurns % 2 != 0;
    const unsigned width = static_cast<unsigned>(turned ? shape.height : shape.width);
    const unsigned height = static_cast<unsigned>(turned ? shape.width : shape.height);
    expectPictureBetweenBars(display, show.window, width, height);

    // Where nothing can be typed (kwin), the way out is a signal.
    if (!WaylandDesktop::canType(shape.compositor)) {
        kill(show.demo.pid, SIGTERM);
        EXPECT_EQ(waitForExit(show.demo, 10000), 128 + SIGTERM) << show.errors();
        return;
    }
    const std::string focus = show.focus(display);
    ASSERT_TRUE(desktop.typeKey("Escape"));
    EXPECT_EQ(waitForExit(show.demo, 10000), 0) << focus;
    EXPECT_EQ(screenState(display), before);
}

INSTANTIATE_TEST_SUITE_P(Outputs, WaylandShapes,
                         ::testing::Values(Shape{"Weston16by9", Compositor::weston, 640, 360, 0},
                                           Shape{"Weston16by10", Compositor::weston, 640, 400, 0},
                                           Shape{"WestonPortrait", Compositor::weston, 640, 400, 1},
                                           Shape{"Mutter16by9", Compositor::mutter, 640, 360, 0},
                                           Shape{"Mutter16by10", Compositor::mutter, 640, 400, 0},
                                           Shape{"MutterPortrait", Compositor::mutter, 640, 400, 1},
                                           Shape{"Sway16by9", Compositor::sway, 640, 360, 0},
                                           Shape{"Sway16by10", Compositor::sway, 640, 400, 0},
                                           Shape{"SwayPortrait", Compositor::sway, 640, 400, 1},
                                           Shape{"Kwin16by9", Compositor::kwin, 640, 360, 0},
                                           Shape{"Kwin16by10", Compositor::kwin, 640, 400, 0}),
                         ByName());

struct Runs {
    const char* name;
    Compositor compositor;
    int runs;
};

class WaylandFocus : public ::testing::TestWithParam<Runs> {};

// Launched from a Wayland window that has the focus (a terminal, the desktop's launcher), the show takes it:
// Escape typed on the compositor's keyboard ends it, every time.
TEST_P(WaylandFocus, EscapeTypedAfterALaunchFromAWaylandWindowEndsTheShowEveryTime) {
    const Runs& row = GetParam();
    SKIP_WHERE_UNAVAILABLE(row.compositor);
    WaylandDesktop desktop(row.compositor, 640, 360);
    ASSERT_EQ(desktop.failure(), "");
    const std::string& display = desktop.xDisplay();
    int ended = 0;
    std::string lastErrors;
    for (int run = 0; run < row.runs; ++run) {
        ASSERT_TRUE(desktop.openWaylandWindow());
        Show show(display);
        ASSERT_TRUE(show.lit(display)) << show.errors();
        const std::string focus = show.focus(display);
        ASSERT_TRUE(desktop.typeKey("Escape"));
        const int status = waitForExit(show.demo, 10000);
        ended += status == 0;
        if (status != 0)
            lastErrors =
                "run " + std::to_string(run + 1) + ": status " + std::to_string(status) + ", " + focus;
    }
    EXPECT_EQ(ended, row.runs) << lastErrors;
}

// 20 runs where the focus was lost most often (mutter); 5 elsewhere, to keep the suite's time. Nothing can be
// typed on kwin here (support/wayland_desktop.h).
INSTANTIATE_TEST_SUITE_P(Compositors, WaylandFocus,
                         ::testing::Values(Runs{"Weston", Compositor::weston, 5},
                                           Runs{"Mutter", Compositor::mutter, 20},
                                           Runs{"Sway", Compositor::sway, 5}),
                         ByName());

struct Change {
    const char* name;
    Compositor compositor;
    int toWidth, toHeight, toQuarterTurns; // the output after the change; 0 x 0 for none
    int signal;                            // the way out: Escape typed, or this signal
};

class WaylandOutputChange : public ::testing::TestWithParam<Change> {};

// The output changes under the running show (another mode, smaller than the one it started in, or turned to
// portrait): the window follows it, and the show ends with the status of the way out it was given.
TEST_P(WaylandOutputChange, TheWindowFollowsTheOutputAndTheExitStatusIsTheWayOuts) {
    const Change& change = GetParam();
    SKIP_WHERE_UNAVAILABLE(change.compositor);
    WaylandDesktop desktop(change.compositor, 640, 400);
    ASSERT_EQ(desktop.failure(), "");
    const std::string& display = desktop.xDisplay();
    Show show(display);
    ASSERT_TRUE(show.lit(display)) << show.errors();
    if (change.toWidth) {
        ASSERT_TRUE(desktop.setOutput(change.toWidth, change.toHeight, change.toQuarterTurns));
        const bool turned = change.toQuarterTurns % 2 != 0;
        const Place output{0, 0, static_cast<unsigned>(turned ? change.toHeight : change.toWidth),
                           static_cast<unsigned>(turned ? change.toWidth : change.toHeight)};
        const long long deadline = nowMs() + 15000;
        while (!(placeOf(display, show.window) == output) && nowMs() < deadline)
            pause(100);
        EXPECT_EQ(placeOf(display, show.window), output) << show.errors();
    }
    if (change.signal)
        kill(show.demo.pid, change.signal);
    else
        ASSERT_TRUE(desktop.typeKey("Escape"));
    EXPECT_EQ(waitForExit(show.demo, 10000), change.signal ? 128 + change.signal : 0) << show.errors();
}

INSTANTIATE_TEST_SUITE_P(
    Compositors, WaylandOutputChange,
    ::testing::Values(Change{"MutterTurnedThenEscape", Compositor::mutter, 640, 400, 1, 0},
                      Change{"MutterTurnedThenSigterm", Compositor::mutter, 640, 400, 1, SIGTERM},
                      Change{"SwayShrunkThenEscape", Compositor::sway, 512, 400, 0, 0},
                      Change{"SwayShrunkThenSigterm", Compositor::sway, 512, 400, 0, SIGTERM},
                      Change{"WestonSigterm", Compositor::weston, 0, 0, 0, SIGTERM},
                      Change{"KwinSigterm", Compositor::kwin, 0, 0, 0, SIGTERM}),
    ByName());

} // namespace
} // namespace zorvik::testing
