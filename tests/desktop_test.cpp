// SPDX-License-Identifier: MIT
// The real binary on desktops a viewer has: under EWMH window managers from the system's packages, with
// another program's window focused at launch, and on a screen split into two RandR monitors whose primary
// is not the first. Whatever the engine does to its window at start-up, the show must cover exactly the
// primary monitor from its first pictures on (under a manager: in its full-screen state, without a frame),
// and Escape typed at the keyboard, not sent to the window, must end it with 0. Whatever ends it, the
// keyboard is free afterwards, also where the show had to grab it; the terminal shows none of the engine's
// chatter. The fast-clock copy reaches a scene that fills the whole picture within seconds.

#include "support/caption.h"
#include "support/case_names.h"
#include "support/child_process.h"
#include "support/shell.h"
#include "support/virtual_screen.h"
#include "support/window_manager.h"
#include "support/window_probe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <functional>
#include <memory>
#include <thread>

namespace zorvik::testing {
namespace {

// Another program's window at launch: none, focused, or focused and taking the focus back whenever it loses
// it (what a manager that refuses the show the focus amounts to).
enum class Other { none, focused, keepsTheFocus };

struct Desktop {
    const char* name;
    const char* manager; // "" for none
    bool twoMonitors;
    Other other;
    int signal = 0; // the way out: Escape typed at the keyboard, or this signal sent to the process
};

// One monitor fills the screen; two stand side by side, the primary one on the right and smaller than the
// screen both ways, so that neither the screen's origin nor its size passes for it.
constexpr Place oneMonitor{0, 0, 640, 360};
constexpr Place leftMonitor{0, 0, 480, 400};
constexpr Place primaryMonitor{480, 0, 640, 360};

void splitIntoMonitors(const std::string& display) {
    const std::string xrandr = "DISPLAY=" + display + " xrandr ";
    shellOutput(xrandr + "--delmonitor screen >/dev/null 2>&1");
    shellOutput(xrandr + "--setmonitor left 480/127x400/106+0+0 none >/dev/null 2>&1");
    shellOutput(xrandr + "--setmonitor '*right' 640/169x360/95+480+0 screen >/dev/null 2>&1");
}

// A window of another program, focused as if the demo had been started from it; small, in the lower right
// corner.
struct OtherWindow {
    Child program;
    std::string window;
    std::atomic<bool> stopThief{false};
    std::thread focusThief;

    OtherWindow(const std::string& display, Other kind) {
        program = startProgram(shellOutput("command -v xmessage"), display, {}, {"-geometry", "-0-0", "x"});
        window = waitForWindow(display, "xmessage", 10000);
        // A manager that has just started may pass over the first request.
        const long long deadline = nowMs() + 10000;
        while (!window.empty() && focusedWindow(display) != window && nowMs() < deadline) {
            shellOutput("DISPLAY=" + display + " xdotool windowactivate " + window + " >/dev/null 2>&1");
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        if (kind == Other::keepsTheFocus && !window.empty())
            focusThief = std::thread(keepFocusOn, display, window, std::cref(stopThief));
    }
    ~OtherWindow() {
        stopThief = true;
        if (focusThief.joinable())
            focusThief.join();
        waitForExit(program, 0);
    }
};

// The show's frames light its window; until the frame loop runs it stays black. Only the middle counts: a
// manager's title bar and the other program's window lie at the edges.
bool waitForPictures(const std::string& display, const std::string& window, int timeoutMs) {
    const long long deadline = nowMs() + timeoutMs;
    while (nowMs() < deadline) {
        const Place place = placeOf(display, window);
        const Place middle{place.x + static_cast<int>(place.width / 4),
                           place.y + static_cast<int>(place.height / 4), place.width / 2, place.height / 2};
        if (middle.width > 0 && litShareOfScreen(display, middle) > 0.05)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

// The four corners of the area as shown on the screen, 16 pixels square.
std::vector<Place> cornersOf(const Place& area) {
    constexpr unsigned side = 16;
    const int right = area.x + static_cast<int>(area.width - side);
    const int bottom = area.y + static_cast<int>(area.height - side);
    return {{area.x, area.y, side, side},
            {right, area.y, side, side},
            {area.x, bottom, side, side},
            {right, bottom, side, side}};
}

class DesktopTest : public ::testing::TestWithParam<Desktop> {};

TEST_P(DesktopTest, TheShowCoversThePrimaryMonitorFromItsFirstPicturesAndEndsAsAskedWithTheKeyboardFree) {
    const Desktop& desktop = GetParam();
    const bool managed = *desktop.manager != '\0';
    if (managed && !WindowManager::installed(desktop.manager))
        GTEST_SKIP() << desktop.manager << " is not installed (scripts/deps installs it)";
    if (desktop.twoMonitors && shellOutput("command -v xrandr").empty())
        GTEST_SKIP() << "xrandr is not installed (scripts/deps installs it)";
    VirtualScreen screen(desktop.twoMonitors ? 1120 : 640, desktop.twoMonitors ? 400 : 360);
    ASSERT_TRUE(screen.ok());
    if (desktop.twoMonitors)
        splitIntoMonitors(screen.name());
    const Place monitor = desktop.twoMonitors ? primaryMonitor : oneMonitor;
    std::unique_ptr<WindowManager> manager;
    if (managed) {
        manager = std::make_unique<WindowManager>(desktop.manager, screen.name());
        ASSERT_TRUE(manager->ok()) << desktop.manager << " did not take the screen";
    }
    std::unique_ptr<OtherWindow> other;
    if (desktop.other != Other::none) {
        other = std::make_unique<OtherWindow>(screen.name(), desktop.other);
        ASSERT_FALSE(other->window.empty());
        ASSERT_EQ(focusedWindow(screen.name()), other->window);
    }

    const ScreenState before = screenState(screen.name());
    Child demo = startProgram(ZORVIK_FAST_CLOCK_BINARY, screen.name());
    const std::string window = waitForWindow(screen.name(), demoCaption(), 30000);
    ASSERT_FALSE(window.empty()) << readFile(demo.stderrPath);
    ASSERT_TRUE(waitForPictures(screen.name(), window, 30000)) << readFile(demo.stderrPath);

    EXPECT_EQ(placeOf(screen.name(), window), monitor) << readFile(demo.stderrPath);
    if (managed) {
        const std::vector<std::string> states = windowStates(screen.name(), window);
        EXPECT_NE(std::find(states.begin(), states.end(), "_NET_WM_STATE_FULLSCREEN"), states.end());
        const std::vector<long> frame = frameExtents(screen.name(), window);
        EXPECT_TRUE(std::all_of(frame.begin(), frame.end(), [](long side) { return side == 0; }));
    }
    if (desktop.other == Other::keepsTheFocus) {
        EXPECT_FALSE(screenState(screen.name()).keyboardFree) << "the show does not hold the keyboard";
    }

    // The gallery's walls and floor fill the picture to its corners; a loaded machine may take a while to
    // get there.
    const std::vector<Place> corners = cornersOf(monitor);
    const long long deadline = nowMs() + 30000;
    bool cornersLit = false;
    while (!cornersLit && nowMs() < deadline) {
        cornersLit = std::all_of(corners.begin(), corners.end(), [&](const Place& corner) {
            return litShareOfScreen(screen.name(), corner) > 0.5;
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_TRUE(cornersLit) << "the picture never reached the four corners of the monitor";
    EXPECT_EQ(placeOf(screen.name(), window), monitor);
    if (desktop.twoMonitors) {
        EXPECT_EQ(litShareOfScreen(screen.name(), leftMonitor), 0.0)
            << "the picture spills onto the other monitor";
    }

    if (desktop.signal == 0)
        shellOutput("DISPLAY=" + screen.name() + " xdotool key Escape");
    else
        kill(demo.pid, desktop.signal);
    EXPECT_EQ(waitForExit(demo, 5000), desktop.signal == 0 ? 0 : 128 + desktop.signal)
        << readFile(demo.stderrPath);
    EXPECT_EQ(screenState(screen.name()), before);
    // What the viewer reads in the terminal: none of the engine's informational lines, and not its remark
    // that it falls back to a window, which the show puts full screen.
    const std::string said = readFile(demo.stderrPath);
    for (const char* chatter : {"Irrlicht Engine version", "Loaded texture", "windowed"})
        EXPECT_EQ(said.find(chatter), std::string::npos) << said;
}

INSTANTIATE_TEST_SUITE_P(
    Desktops, DesktopTest,
    ::testing::Values(
        Desktop{"OpenboxAnotherWindowFocused", "openbox", false, Other::focused},
        Desktop{"MetacityAnotherWindowFocused", "metacity", false, Other::focused},
        Desktop{"MetacityFocusTakenBack", "metacity", false, Other::keepsTheFocus},
        Desktop{"MetacityFocusTakenBackSigterm", "metacity", false, Other::keepsTheFocus, SIGTERM},
        Desktop{"MetacityFocusTakenBackSigint", "metacity", false, Other::keepsTheFocus, SIGINT},
        Desktop{"MetacityFocusTakenBackSighup", "metacity", false, Other::keepsTheFocus, SIGHUP},
        Desktop{"OpenboxTwoMonitors", "openbox", true, Other::none},
        Desktop{"MetacityTwoMonitors", "metacity", true, Other::none},
        Desktop{"NoManagerTwoMonitors", "", true, Other::none}),
    ByName());

} // namespace
} // namespace zorvik::testing

namespace zorvik::testing {
namespace {

// What a dock reads to tie the window to the launcher's entry, and to show it with its name and emblem.
TEST(DesktopIdentity, TheWindowCarriesTheClassOfTheDesktopEntryItsNameProcessAndIcon) {
    VirtualScreen screen(640, 360);
    ASSERT_TRUE(screen.ok());
    Child demo = startProgram(ZORVIK_FAST_CLOCK_BINARY, screen.name());
    const std::string window = waitForWindow(screen.name(), demoCaption(), 30000);
    ASSERT_FALSE(window.empty()) << readFile(demo.stderrPath);
    const std::string xprop = "DISPLAY=" + screen.name() + " xprop -notype -id " + window + " ";

    EXPECT_EQ(shellOutput(xprop + "WM_CLASS"), "WM_CLASS = \"zorvik\", \"Zorvik\"");
    EXPECT_NE(readFile(ZORVIK_SOURCE_DIR "/assets/zorvik.desktop").find("\nStartupWMClass=Zorvik\n"),
              std::string::npos);
    EXPECT_EQ(shellOutput(xprop + "_NET_WM_NAME"), "_NET_WM_NAME = \"" + demoCaption() + "\"");
    EXPECT_EQ(shellOutput(xprop + "_NET_WM_PID"), "_NET_WM_PID = " + std::to_string(demo.pid));
    EXPECT_EQ(shellOutput(xprop + "_NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)' | tr '\\n' ,"),
              "Icon (16 x 16),Icon (32 x 32),Icon (48 x 48),");

    shellOutput("DISPLAY=" + screen.name() + " xdotool key --window " + window + " Escape");
    EXPECT_EQ(waitForExit(demo, 30000), 0) << readFile(demo.stderrPath);
}

} // namespace
} // namespace zorvik::testing
