// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <sys/types.h>

namespace zorvik::testing {

// A window manager from the system's packages (openbox, metacity) running on a test's X display until
// destruction. ok() is false when the program is not installed or did not take the screen within seconds.
class WindowManager {
  public:
    WindowManager(const std::string& program, const std::string& display);
    ~WindowManager();
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;

    static bool installed(const std::string& program);
    bool ok() const { return running; }

  private:
    pid_t pid = -1;
    bool running = false;
};

} // namespace zorvik::testing
