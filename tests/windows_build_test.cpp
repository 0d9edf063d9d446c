// SPDX-License-Identifier: MIT
// The Windows build's programs (build-windows/, scripts/build-windows) under Wine on a private X screen with
// openbox, as a viewer on Windows would meet them: full screen over the whole monitor at its own size with
// the picture letterboxed, the same picture as the Linux build at the same held moment, Escape and the
// window's close ending with 0, and without a sound device the show silent to its end. Skipped where the
// Windows build or Wine is missing.

#include "copies/stepped_clock.h"
#include "support/caption.h"
#include "support/child_process.h"
#include "support/scratch_dir.h"
#include "support/shell.h"
#include "support/virtual_screen.h"
#include "support/window_manager.h"
#include "support/window_probe.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <thread>

namespace zorvik::testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* manager = "openbox";
const std::string windowsBuild = ZORVIK_WINDOWS_BUILD;
const std::string wineRun = ZORVIK_SOURCE_DIR "/cmake/windows/wine-run";

void pause(int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

std::string windowsProgram(const std::string& name) {
    for (const std::string& folder : {windowsBuild, windowsBuild + "/tests"})
        if (fs::exists(folder + "/" + name))
            return folder + "/" + name;
    return "";
}

// One Wine prefix for the whole file (making one takes half a minute), in a temporary folder.
class WindowsBuild : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        if (windowsProgram("zorvik.exe").empty() || shellOutput("command -v wine").empty() ||
            !WindowManager::installed(manager))
            return;
        files = std::make_unique<ScratchDir>("zorvik-wine-test");
        prefixFile = files->file("prefix");
        shellOutput(wineRun + " --make-prefix " + prefixFile + " 2>&1");
    }
    static void TearDownTestSuite() {
        if (files)
            shellOutput(wineRun + " --remove-prefix " + prefixFile);
        files.reset();
    }

    void SetUp() override {
        if (windowsProgram("zorvik.exe").empty())
            GTEST_SKIP() << "no Windows build in " << windowsBuild << " (scripts/build-windows makes it)";
        if (shellOutput("command -v wine").empty())
            GTEST_SKIP() << "Wine is not installed (scripts/deps installs it)";
        if (!WindowManager::installed(manager))
            GTEST_SKIP() << manager << " is not installed (scripts/deps installs it)";
        ASSERT_FALSE(readFile(prefixFile).empty()) << "no Wine prefix could be made";
    }

    // The Windows program on the display, in the prefix of this file.
    Child start(const std::string& name, const std::string& display,
                const std::vector<std::string>& args = {}, std::vector<std::string> env = {}) {
        const std::string program = windowsProgram(name);
        EXPECT_FALSE(program.empty()) << name << " is not in " << windowsBuild;
        env.push_back("ZORVIK_WINE_PREFIX_FILE=" + prefixFile);
        std::vector<std::string> line{program};
        line.insert(line.end(), args.begin(), args.end());
        return startProgram(wineRun, display, env, line);
    }

    // Wine's server outlives its programs for a while, with its desktop on the display they ran on: the next
    // test's screen gets a fresh one.
    void endWine() {
        shellOutput("WINEPREFIX=$(cat " + prefixFile + ") wineserver -k 2>/dev/null; WINEPREFIX=$(cat " +
                    prefixFile + ") wineserver -w 2>/dev/null");
    }
    void TearDown() override {
        if (files)
            endWine();
    }

    static std::unique_ptr<ScratchDir> files;
    static std::string prefixFile;
};

std::unique_ptr<ScratchDir> WindowsBuild::files;
std::string WindowsBuild::prefixFile;

// Waits for the status, up to timeoutMs, and says how long the program took to end.
int escapeAndWait(const std::string& display, Child& demo, int timeoutMs, long long& tookMs) {
    const long long sent = nowMs();
    shellOutput("DISPLAY=" + display + " xdotool key Escape");
    const int status = waitForExit(demo, timeoutMs);
    tookMs = nowMs() - sent;
    return status;
}

struct FullScreenCase {
    const char* name;
    const char* program;
    std::vector<std::string> args;
    int width, height;
    int barRows; // black rows above the picture and as many below
};

// The held copy stands at a moment whose gallery fills the picture to its edges; the real demo, muted, is
// what a viewer starts.
const FullScreenCase fullScreenCases[] = {
    {"held_1920x1080", "zorvik_held_clock.exe", {}, 1920, 1080, 0},
    {"held_1920x1200", "zorvik_held_clock.exe", {}, 1920, 1200, 60},
    {"mute_1920x1200", "zorvik.exe", {"--mute"}, 1920, 1200, 60},
};

TEST_F(WindowsBuild, FullScreenCoversTheMonitorWithThePictureBetweenBlackBarsAndEscapeEndsItWithZero) {
    for (const FullScreenCase& shape : fullScreenCases) {
        SCOPED_TRACE(shape.name);
        VirtualScreen screen(shape.width, shape.height);
        ASSERT_TRUE(screen.ok());
        WindowManager openbox(manager, screen.name());
        ASSERT_TRUE(openbox.ok());
        Child demo = start(shape.program, screen.name(), shape.args);
        const std::string window = waitForWindow(screen.name(), demoCaption(), 120000);
        ASSERT_FALSE(window.empty()) << readFile(demo.stderrPath);
        const Place whole{0, 0, static_cast<unsigned>(shape.width), static_cast<unsigned>(shape.height)};
        const Place picture{0, shape.barRows, static_cast<unsigned>(shape.width),
                            static_cast<unsigned>(shape.height - 2 * shape.barRows)};
        ASSERT_TRUE(waitForLitArea(screen.name(), picture, 120000)) << readFile(demo.stderrPath);
        // The held copy's clock reaches its moment and stands.
        pause(std::string(shape.program) == "zorvik.exe" ? 2000 : 8000);

        EXPECT_EQ(placeOf(screen.name(), window), whole) << "the window does not cover the screen";
        if (shape.barRows > 0) {
            const Place top{0, 0, whole.width, static_cast<unsigned>(shape.barRows)};
            const Place bottom{0, shape.height - shape.barRows, whole.width,
                               static_cast<unsigned>(shape.barRows)};
            EXPECT_EQ(litShareOfScreen(screen.name(), top), 0.0) << "the bar above is not black";
            EXPECT_EQ(litShareOfScreen(screen.name(), bottom), 0.0) << "the bar below is not black";
        }
        if (std::string(shape.program) != "zorvik.exe") {
            // The picture reaches the rows next to the bars, and the screen's own edges.
            const Place firstRow{0, shape.barRows, whole.width, 1};
            const Place lastRow{0, shape.height - shape.barRows - 1, whole.width, 1};
            EXPECT_GT(litShareOfScreen(screen.name(), firstRow), 0.5) << "the picture does not reach its top";
            EXPECT_GT(litShareOfScreen(screen.name(), lastRow), 0.5)
                << "the picture does not reach its bottom";
        }
        long long tookMs = 0;
        EXPECT_EQ(escapeAndWait(screen.name(), demo, 20000, tookMs), 0) << readFile(demo.stderrPath);
        std::printf("%s: ended %lld ms after Escape (Wine's own end included)\n", shape.name, tookMs);
        endWine();
    }
}

TEST_F(WindowsBuild, ClosingTheWindowEndsTheShowWithZero) {
    VirtualScreen screen(1280, 720);
    ASSERT_TRUE(screen.ok());
    WindowManager openbox(manager, screen.name());
    ASSERT_TRUE(openbox.ok());
    Child demo = start("zorvik_held_clock.exe", screen.name(), {"--window=640x360"});
    const std::string window = waitForWindow(screen.name(), demoCaption(), 120000);
    ASSERT_FALSE(window.empty()) << readFile(demo.stderrPath);
    ASSERT_TRUE(waitForLitArea(screen.name(), placeOf(screen.name(), window), 120000))
        << readFile(demo.stderrPath);
    ASSERT_TRUE(requestClose(screen.name(), window));
    EXPECT_EQ(waitForExit(demo, 20000), 0) << readFile(demo.stderrPath);
}

TEST_F(WindowsBuild, WithoutASoundDeviceTheShowPlaysSilentlyToItsEndAndEndsWithZero) {
    VirtualScreen screen(640, 360);
    ASSERT_TRUE(screen.ok());
    WindowManager openbox(manager, screen.name());
    ASSERT_TRUE(openbox.ok());
    // No sound server to reach: ALSA finds no device, and Wine's wave output none either.
    Child demo =
        start("zorvik_short_track.exe", screen.name(), {"--window=320x180"},
              {"XDG_RUNTIME_DIR=" + files->file("no-runtime"), "PIPEWIRE_RUNTIME_DIR=", "PULSE_SERVER=none"});
    EXPECT_EQ(waitForExit(demo, 180000), 0) << readFile(demo.stderrPath);
    const std::string said = readFile(demo.stderrPath);
    EXPECT_NE(said.find("plays silently"), std::string::npos) << said;
}

// Waits until the picture has stood still for a while (the stepped clock has reached its moment), up to
// timeoutMs; returns it, or nothing when it kept changing.
std::vector<std::uint32_t> stillPicture(const std::string& display, const Place& area, int timeoutMs) {
    const long long deadline = nowMs() + timeoutMs;
    std::vector<std::uint32_t> last;
    while (nowMs() < deadline) {
        pause(1500);
        std::vector<std::uint32_t> now = screenPixels(display, area);
        if (!now.empty() && now == last && litShareOfScreen(display, area) > 0.05)
            return now;
        last = std::move(now);
    }
    return {};
}

// The Linux build's stepped copy and the Windows build's, each up to one moment on a screen of the show's own
// shape: the same frames led there on both, so the pictures are the same within a level on average (the same
// llvmpipe draws both; the C runtimes' maths may differ in the last bits).
TEST_F(WindowsBuild, AtHeldMomentsThePictureIsTheLinuxBuilds) {
    const int moments[] = {19000, 37275, 53250}; // the lit sphere, the shards, the planes
    const Place whole{0, 0, 640, 360};
    for (const int moment : moments) {
        SCOPED_TRACE("at " + std::to_string(moment) + " ms");
        const std::string stand = std::string(steppedClockVariable) + "=" + std::to_string(moment);
        std::vector<std::uint32_t> pictures[2];
        for (int windows = 0; windows < 2; ++windows) {
            VirtualScreen screen(static_cast<int>(whole.width), static_cast<int>(whole.height));
            ASSERT_TRUE(screen.ok());
            WindowManager openbox(manager, screen.name());
            ASSERT_TRUE(openbox.ok());
            Child demo = windows ? start("zorvik_stepped_clock.exe", screen.name(), {}, {stand})
                                 : startProgram(ZORVIK_STEPPED_CLOCK_BINARY, screen.name(), {stand});
            ASSERT_FALSE(waitForWindow(screen.name(), demoCaption(), 120000).empty())
                << readFile(demo.stderrPath);
            pictures[windows] = stillPicture(screen.name(), whole, 300000);
            EXPECT_FALSE(pictures[windows].empty()) << "the picture never stood still";
            long long tookMs = 0;
            EXPECT_EQ(escapeAndWait(screen.name(), demo, 20000, tookMs), 0) << readFile(demo.stderrPath);
            if (windows)
                endWine();
        }
        ASSERT_EQ(pictures[0].size(), pictures[1].size());
        if (pictures[0].empty())
            continue;
        double difference = 0;
        for (std::size_t i = 0; i < pictures[0].size(); ++i)
            for (int shift = 0; shift < 24; shift += 8)
                difference += std::abs(static_cast<int>(pictures[0][i] >> shift & 0xFF) -
                                       static_cast<int>(pictures[1][i] >> shift & 0xFF));
        difference /= 3.0 * static_cast<double>(pictures[0].size());
        std::printf("at %d ms: the Windows build's picture differs from the Linux build's by %.3f levels\n",
                    moment, difference);
        EXPECT_LE(difference, 1.0);
    }
}

} // namespace
} // namespace zorvik::testing
