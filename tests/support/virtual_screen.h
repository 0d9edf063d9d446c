// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

namespace zorvik::testing {

// A private Xvfb screen of the given size (24-bit, so GLX works) for driving the real binary; extraArgs go
// to Xvfb (for example "-extension", "GLX" for a screen without OpenGL).
class VirtualScreen {
  public:
    VirtualScreen(int width, int height, const std::vector<std::string>& extraArgs = {});
    ~VirtualScreen();
    VirtualScreen(const VirtualScreen&) = delete;
    VirtualScreen& operator=(const VirtualScreen&) = delete;

    bool ok() const { return pid > 0 && !display.empty(); }
    const std::string& name() const { return display; }
    // The server dies at once (SIGKILL), as a display that goes away under its clients.
    void killServer();

  private:
    pid_t pid = -1;
    std::string display;
};

// xdotool's pattern for exactly that window name, quoted for the shell: every character the extended regular
// expressions give a meaning is taken literally, and a single quote survives the quoting.
std::string exactNamePattern(const std::string& name);

// Polls until the window with that title (UTF-8) exists on display, up to timeoutMs; returns its id or "".
std::string waitForWindow(const std::string& display, const std::string& title, int timeoutMs);

} // namespace zorvik::testing
