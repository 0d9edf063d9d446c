// SPDX-License-Identifier: MIT
#pragma once

#include "support/child_process.h"
#include "support/shell.h"
#include "support/virtual_screen.h"

#include <string>
#include <vector>

namespace zorvik::testing {

// A copy of the demo running on a private screen (640 x 360 unless told), from its start until its window
// shows; extraEnv entries ("NAME=value") go to its environment, args to its command line.
struct RunningShow {
    VirtualScreen screen;
    Child demo;
    std::string window;
    // Lower bounds on how long the show ran count from its start: a loaded machine may notice the window
    // well after it appeared.
    long long startedMs = 0;

    explicit RunningShow(const char* binary, const std::vector<std::string>& extraEnv = {},
                         const std::vector<std::string>& args = {}, int screenWidth = 640,
                         int screenHeight = 360);

    // Frames of the scene light the window; until the frame loop runs it stays black.
    bool waitForPictures(int timeoutMs) const;

    std::string errors() const { return readFile(demo.stderrPath); }
};

} // namespace zorvik::testing
