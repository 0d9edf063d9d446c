// SPDX-License-Identifier: MIT
#include "support/running_show.h"

#include "support/caption.h"
#include "support/window_probe.h"

#include <chrono>
#include <thread>

namespace zorvik::testing {

// Starts the demo on its own screen, waits up to 30 seconds for its window, and can then poll that
// window until it is lit.
RunningShow::RunningShow(const char* binary, const std::vector<std::string>& extraEnv,
                         const std::vector<std::string>& args, int screenWidth, int screenHeight)
    : screen(screenWidth, screenHeight) {
    // Without a screen nothing is started: window stays empty and startedMs 0.
    if (!screen.ok())
        return;
    startedMs = nowMs();
    demo = startProgram(binary, screen.name(), extraEnv, args);
    window = waitForWindow(screen.name(), demoCaption(), 30000);
}

bool RunningShow::waitForPictures(int timeoutMs) const {
    const long long deadline = nowMs() + timeoutMs;
    // A timeout of 0 returns false without looking at the window.
    while (nowMs() < deadline) {
        if (litShare(screen.name(), window) > 0.05)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

} // namespace zorvik::testing
