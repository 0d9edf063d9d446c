// The real binary on desktops a viewer has: under EWMH window managers from the system's packages, with
// another program's window focused at launch, and on a screen split into two RandR monitors whose primary
// is not the first. Whatever the engine does to its window at start-up, the show must cover exactly the
// primary monitor from its first pictures on (under a manager: in its full-screen state, without a frame),
// and Escape typed at the keyboard, not sent to the window, must end it with 0. The fast-clock copy reaches
// a scene that fills the whole picture within seconds.

#include "copies/fast_clock.h"
#include "runtime/globals.h"
#include "support/window_manager.h"
#include "support/window_probe.h"
#include "support/xserver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>

namespace zorvik::testing {
namespace {

struct Desktop {
    const char* name;
    const char* manager; // "" for none
    bool twoMonitors;
    bool otherWindowFocused;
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

// A window of another program, focused as if the demo had been started from it. Small, so that it never
// passes for the show's first pictures when it lies over the show's window.
struct OtherWindow {
    Child program;
    std::string window;

    explicit OtherWindow(const std::string& display) {
        program = startProgram(shellOutput("command -v xmessage"), display, {}, {"-geometry", "-0-0", "x"});
        window = waitForWindow(display, "xmessage", 10000);
        // A manager that has just started may pass over the first request.
        const long long deadline = nowMs() + 10000;
        while (!window.empty() && focusedWindow(display) != window && nowMs() < deadline) {
            shellOutput("DISPLAY=" + display + " xdotool windowactivate " + window + " >/dev/null 2>&1");
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    }
    ~OtherWindow() { waitForExit(program, 0); }
};

bool waitForPictures(const std::string& display, const std::string& window, int timeoutMs) {
    const long long deadline = nowMs() + timeoutMs;
    while (nowMs() < deadline) {
        if (litShare(display, window) > 0.05)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

// The four corners of the area as shown on the screen, 16 pixels square.
std::vector<Place> cornersOf(const Place& area) {
    constexpr int side = 16;
    const int right = area.x + area.width - side;
    const int bottom = area.y + area.height - side;
    return {{area.x, area.y, side, side},
            {right, area.y, side, side},
            {area.x, bottom, side, side},
            {right, bottom, side, side}};
}

class DesktopTest : public ::testing::TestWithParam<Desktop> {};

TEST_P(DesktopTest, TheShowCoversThePrimaryMonitorFromItsFirstPicturesAndTypedEscapeEndsItWithZero) {
    const Desktop& desktop = GetParam();
    const bool managed = *desktop.manager != '\0';
    if (managed && !WindowManager::installed(desktop.manager))
        GTEST_SKIP() << desktop.manager << " is not installed (scripts/deps installs it)";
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
    if (desktop.otherWindowFocused) {
        other = std::make_unique<OtherWindow>(screen.name());
        ASSERT_FALSE(other->window.empty());
        ASSERT_EQ(focusedWindow(screen.name()), other->window);
    }

    Child demo = startProgram(ZORVIK_FAST_CLOCK_BINARY, screen.name());
    const std::string window = waitForWindow(screen.name(), "Zorvik and Meranthea", 30000);
    ASSERT_FALSE(window.empty()) << readFile(demo.stderrPath);
    ASSERT_TRUE(waitForPictures(screen.name(), window, 30000)) << readFile(demo.stderrPath);
    const long long firstPictures = nowMs();

    EXPECT_EQ(placeOf(screen.name(), window), monitor) << readFile(demo.stderrPath);
    if (managed) {
        const std::vector<std::string> states = windowStates(screen.name(), window);
        EXPECT_NE(std::find(states.begin(), states.end(), "_NET_WM_STATE_FULLSCREEN"), states.end());
        const std::vector<long> frame = frameExtents(screen.name(), window);
        EXPECT_TRUE(std::all_of(frame.begin(), frame.end(), [](long side) { return side == 0; }));
    }
    std::printf("%s: focus %s at the first pictures\n", desktop.name,
                focusedWindow(screen.name()) == window ? "on the show" : "elsewhere (the show holds a grab)");

    // In the gallery the walls and the floor fill the picture to its corners.
    constexpr int galleryBars = 46;
    const long long inTheGallery = firstPictures + galleryBars * bar / fastClockSpeed;
    std::this_thread::sleep_for(std::chrono::milliseconds(std::max(0LL, inTheGallery - nowMs())));
    EXPECT_EQ(placeOf(screen.name(), window), monitor);
    for (const Place& corner : cornersOf(monitor)) {
        EXPECT_GT(litShareOfScreen(screen.name(), corner), 0.5)
            << "the corner at " << corner.x << "," << corner.y << " shows no picture";
    }
    if (desktop.twoMonitors) {
        EXPECT_EQ(litShareOfScreen(screen.name(), leftMonitor), 0.0)
            << "the picture spills onto the other monitor";
    }

    shellOutput("DISPLAY=" + screen.name() + " xdotool key Escape");
    EXPECT_EQ(waitForExit(demo, 5000), 0) << readFile(demo.stderrPath);
    EXPECT_TRUE(screenState(screen.name()).keyboardFree);
}

std::string desktopName(const ::testing::TestParamInfo<Desktop>& info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Desktops, DesktopTest,
                         ::testing::Values(Desktop{"OpenboxAnotherWindowFocused", "openbox", false, true},
                                           Desktop{"MetacityAnotherWindowFocused", "metacity", false, true},
                                           Desktop{"OpenboxTwoMonitors", "openbox", true, false},
                                           Desktop{"MetacityTwoMonitors", "metacity", true, false},
                                           Desktop{"NoManagerTwoMonitors", "", true, false}),
                         desktopName);

} // namespace
} // namespace zorvik::testing
