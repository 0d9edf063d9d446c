// SPDX-License-Identifier: MIT
// The real demo on screens and in windows of every shape, under openbox: the picture keeps the show's 16:9 in
// the largest centred rectangle that fits, between pure black bars, so the lit sphere stays round and only
// its size follows the picture's; also when the window is resized or the monitor changes. The held-clock copy
// stands at a moment of the sphere's scene; there the sphere, turning on the engine's timer, is all that
// changes from one look at the screen to the next, so what changed outlines it.

#include "copies/held_clock.h"
#include "core/letterbox.h"
#include "support/caption.h"
#include "support/child_process.h"
#include "support/shell.h"
#include "support/virtual_screen.h"
#include "support/window_manager.h"
#include "support/window_probe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sys/wait.h>
#include <thread>

namespace zorvik::testing {
namespace {

constexpr const char* manager = "openbox";

// Until here from the first lit picture, the clock has reached its moment and stands.
constexpr int settleMs = 8000;

void pause(int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

bool differs(std::uint32_t a, std::uint32_t b) {
    for (int shift = 0; shift < 24; shift += 8)
        if (std::abs(static_cast<int>(a >> shift & 0xFF) - static_cast<int>(b >> shift & 0xFF)) > 6)
            return true;
    return false;
}

// The bounding box, in root pixels, of what changed in the area over a few looks a quarter of a second apart
// (all 0 when nothing did).
Place changingPart(const std::string& display, const Place& area) {
    const std::vector<std::uint32_t> first = screenPixels(display, area);
    int left = static_cast<int>(area.width), top = static_cast<int>(area.height), right = -1, bottom = -1;
    for (int look = 0; look < 8; ++look) {
        pause(250);
        const std::vector<std::uint32_t> now = screenPixels(display, area);
        if (now.size() != first.size() || first.empty())
            return {};
        for (int y = 0; y < static_cast<int>(area.height); ++y)
            for (int x = 0; x < static_cast<int>(area.width); ++x) {
                const std::size_t i = static_cast<std::size_t>(y) * area.width + x;
                if (differs(first[i], now[i])) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
            }
    }
    if (right < 0)
        return {};
    return {area.x + left, area.y + top, static_cast<unsigned>(right - left + 1),
            static_cast<unsigned>(bottom - top + 1)};
}

// Pixels of the area outside the picture that are not black.
long litOutside(const std::string& display, const Place& area, const Place& picture) {
    const std::vector<std::uint32_t> pixels = screenPixels(display, area);
    long lit = 0;
    for (int y = 0; y < static_cast<int>(area.height); ++y)
        for (int x = 0; x < static_cast<int>(area.width); ++x) {
            const int rx = area.x + x, ry = area.y + y;
            const bool inside = rx >= picture.x && rx < picture.x + static_cast<int>(picture.width) &&
                                ry >= picture.y && ry < picture.y + static_cast<int>(picture.height);
            lit += !inside && pixels[static_cast<std::size_t>(y) * area.width + x] != 0;
        }
    return lit;
}

Place pictureIn(const Place& area) {
    const irr::core::rect<irr::s32> box = letterbox({area.width, area.height}, 16.0f / 9.0f);
    return {area.x + box.UpperLeftCorner.X, area.y + box.UpperLeftCorner.Y,
            static_cast<unsigned>(box.getWidth()), static_cast<unsigned>(box.getHeight())};
}

// The sphere in the picture: round to 1 %, centred on the picture (the camera looks at it), and as wide as
// expectedWidth to 1 % when that is given. Returns its width.
double expectRoundSphere(const std::string& display, const Place& area, const Place& picture,
                         const char* where, double expectedWidth = 0) {
    const Place sphere = changingPart(display, area);
    EXPECT_GT(sphere.width, 0u) << where << ": nothing turns";
    if (sphere.width == 0)
        return 0;
    const double width = sphere.width, height = sphere.height;
    EXPECT_NEAR(width / height, 1.0, 0.01)
        << where << ": the sphere is " << sphere.width << "x" << sphere.height;
    EXPECT_NEAR(sphere.x + width / 2, picture.x + picture.width / 2.0, 2.0) << where;
    EXPECT_NEAR(sphere.y + height / 2, picture.y + picture.height / 2.0, 2.0) << where;
    if (expectedWidth > 0) {
        EXPECT_NEAR(width / expectedWidth, 1.0, 0.01)
            << where << ": the sphere is " << sphere.width << " wide";
    }
    return width;
}

struct ScreenShape {
    const char* name;
    int width, height;
    Place picture; // where the show's picture goes on it
};

// The first row is the show's own shape: the others' spheres are its own, scaled to their pictures' width.
const ScreenShape screenShapes[] = {
    {"16:9", 1280, 720, {0, 0, 1280, 720}},  {"16:10", 1280, 800, {0, 40, 1280, 720}},
    {"4:3", 1280, 960, {0, 120, 1280, 720}}, {"21:9", 1680, 720, {200, 0, 1280, 720}},
    {"9:16", 720, 1280, {0, 437, 720, 405}},
};

TEST(ScreenShapes, FullScreenOnEveryShapeTheSphereIsRoundBetweenBlackBars) {
    if (!WindowManager::installed(manager))
        GTEST_SKIP() << manager << " is not installed (scripts/deps installs it)";
    double wideSphere = 0;
    for (const ScreenShape& shape : screenShapes) {
        SCOPED_TRACE(shape.name);
        VirtualScreen screen(shape.width, shape.height);
        ASSERT_TRUE(screen.ok());
        WindowManager openbox(manager, screen.name());
        ASSERT_TRUE(openbox.ok());
        Child demo = startProgram(ZORVIK_HELD_CLOCK_BINARY, screen.name());
        ASSERT_FALSE(waitForWindow(screen.name(), demoCaption(), 30000).empty()) << readFile(demo.stderrPath);
        ASSERT_TRUE(waitForLitArea(screen.name(), shape.picture, 30000)) << readFile(demo.stderrPath);
        pause(settleMs);

        const Place whole{0, 0, static_cast<unsigned>(shape.width), static_cast<unsigned>(shape.height)};
        EXPECT_EQ(pictureIn(whole), shape.picture);
        EXPECT_EQ(litOutside(screen.name(), whole, shape.picture), 0) << "the bars are not black";
        // The gallery of tiles behind the sphere fills the picture to its edges.
        const Place picture = shape.picture;
        const Place edges[] = {
            {picture.x, picture.y, picture.width, 1},
            {picture.x, picture.y + static_cast<int>(picture.height) - 1, picture.width, 1},
            {picture.x, picture.y, 1, picture.height},
            {picture.x + static_cast<int>(picture.width) - 1, picture.y, 1, picture.height}};
        for (const Place& edge : edges)
            EXPECT_GT(litShareOfScreen(screen.name(), edge), 0.5) << "the picture does not reach its edge";

        const double width = expectRoundSphere(screen.name(), whole, picture, shape.name,
                                               wideSphere * picture.width / screenShapes[0].picture.width);
        if (wideSphere == 0)
            wideSphere = width;
        shellOutput("DISPLAY=" + screen.name() + " xdotool key Escape");
        EXPECT_EQ(waitForExit(demo, 10000), 0) << readFile(demo.stderrPath);
    }
}

// The viewer makes the window any shape while the show runs, down to a pixel high and up to larger than the
// screen: the picture follows from the next frames on.
TEST(ScreenShapes, AWindowResizedThroughSeveralShapesKeepsTheSphereRound) {
    if (!WindowManager::installed(manager))
        GTEST_SKIP() << manager << " is not installed (scripts/deps installs it)";
    VirtualScreen screen(1280, 960);
    ASSERT_TRUE(screen.ok());
    WindowManager openbox(manager, screen.name());
    ASSERT_TRUE(openbox.ok());
    Child demo = startProgram(ZORVIK_HELD_CLOCK_BINARY, screen.name(), {}, {"--window=640x360"});
    const std::string window = waitForWindow(screen.name(), demoCaption(), 30000);
    ASSERT_FALSE(window.empty()) << readFile(demo.stderrPath);
    ASSERT_TRUE(waitForLitArea(screen.name(), placeOf(screen.name(), window), 30000))
        << readFile(demo.stderrPath);
    pause(settleMs);

    const struct {
        int width, height;
        bool measured; // the whole window on the screen, the sphere large enough to measure to 1 %
    } sizes[] = {{480, 640, true}, {1000, 300, true}, {300, 1, false}, {2000, 2000, false}, {900, 700, true}};
    for (const auto& size : sizes) {
        const std::string asked = std::to_string(size.width) + "x" + std::to_string(size.height);
        SCOPED_TRACE(asked);
        shellOutput("DISPLAY=" + screen.name() + " xdotool windowsize " + window + " " +
                    std::to_string(size.width) + " " + std::to_string(size.height));
        pause(1000);
        int status = 0;
        ASSERT_EQ(waitpid(demo.pid, &status, WNOHANG), 0) << "the show ended: " << readFile(demo.stderrPath);
        if (!size.measured)
            continue;
        const Place inside = placeOf(screen.name(), window);
        ASSERT_EQ(inside.width, static_cast<unsigned>(size.width));
        ASSERT_EQ(inside.height, static_cast<unsigned>(size.height));
        EXPECT_EQ(litOutside(screen.name(), inside, pictureIn(inside)), 0) << "the bars are not black";
        expectRoundSphere(screen.name(), inside, pictureIn(inside), asked.c_str());
    }
    shellOutput("DISPLAY=" + screen.name() + " xdotool key Escape");
    EXPECT_EQ(waitForExit(demo, 10000), 0) << readFile(demo.stderrPath);
}

// The monitor changes while the show runs, as when a projector takes over: here the X screen goes from
// 1920x1080 to 1280x960 with a monitor of that size. Under a window manager and without one, the full-screen
// window follows the new monitor, and the picture its shape.
TEST(ScreenShapes, TheFullScreenWindowFollowsAMonitorThatChanges) {
    if (shellOutput("command -v xrandr").empty())
        GTEST_SKIP() << "xrandr is not installed (scripts/deps installs it)";
    for (const std::string name : {manager, ""}) {
        SCOPED_TRACE(name.empty() ? "no window manager" : name);
        if (!name.empty() && !WindowManager::installed(name))
            continue;
        VirtualScreen screen(1920, 1080);
        ASSERT_TRUE(screen.ok());
        std::unique_ptr<WindowManager> windowManager;
        if (!name.empty()) {
            windowManager = std::make_unique<WindowManager>(name, screen.name());
            ASSERT_TRUE(windowManager->ok());
        }
        Child demo = startProgram(ZORVIK_HELD_CLOCK_BINARY, screen.name());
        const std::string window = waitForWindow(screen.name(), demoCaption(), 30000);
        ASSERT_FALSE(window.empty()) << readFile(demo.stderrPath);
        ASSERT_TRUE(waitForLitArea(screen.name(), {0, 0, 1920, 1080}, 30000)) << readFile(demo.stderrPath);
        pause(settleMs);

        const std::string xrandr = "DISPLAY=" + screen.name() + " xrandr ";
        shellOutput(xrandr + "--output screen --off >/dev/null 2>&1");
        shellOutput(xrandr + "--fb 1280x960 >/dev/null 2>&1");
        shellOutput(xrandr + "--setmonitor '*projector' 1280/338x960/254+0+0 none >/dev/null 2>&1");
        const Place monitor{0, 0, 1280, 960};
        const long long deadline = nowMs() + 10000;
        while (!(placeOf(screen.name(), window) == monitor) && nowMs() < deadline)
            pause(100);
        ASSERT_EQ(placeOf(screen.name(), window), monitor) << readFile(demo.stderrPath);
        pause(1000);
        EXPECT_EQ(litOutside(screen.name(), monitor, pictureIn(monitor)), 0) << "the bars are not black";
        expectRoundSphere(screen.name(), monitor, pictureIn(monitor), "after the change");

        shellOutput("DISPLAY=" + screen.name() + " xdotool key Escape");
        EXPECT_EQ(waitForExit(demo, 10000), 0) << readFile(demo.stderrPath);
    }
}

} // namespace
} // namespace zorvik::testing
