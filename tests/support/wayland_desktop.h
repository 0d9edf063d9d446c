// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>
#include <sys/types.h>
#include <vector>

namespace zorvik::testing {

class VirtualScreen;

enum class Compositor { weston, mutter, sway, kwin };

const char* compositorName(Compositor compositor);

// A headless Wayland compositor from the system's packages with its Xwayland, running until destruction, in
// the test process's private namespaces (support/private_namespaces.h, entered here). Its one output starts
// at width x height, turned by quarterTurns clockwise (not under kwin). Keys are typed on the compositor's
// own keyboard (never through XTEST, which goes around its focus): mutter's through its RemoteDesktop D-Bus
// interface, sway's through a virtual keyboard (wtype), weston's through the keyboard of the X window its X11
// backend shows on a private Xvfb (its headless backend has no seat at all). kwin offers a virtual keyboard
// to no client here and no package brings one it would trust (its fake-input protocol), so nothing is typed
// on it.
class WaylandDesktop {
  public:
    WaylandDesktop(Compositor compositor, int width, int height, int quarterTurns = 0);
    ~WaylandDesktop();
    WaylandDesktop(const WaylandDesktop&) = delete;
    WaylandDesktop& operator=(const WaylandDesktop&) = delete;

    // Why this compositor cannot be tried here ("" when it can): its package or a tool the test needs
    // missing, or the namespaces refused.
    static std::string unavailable(Compositor compositor);

    // "" once Xwayland answers and the compositor manages its windows; else what went wrong.
    const std::string& failure() const { return problem; }
    // The X display of its Xwayland. The process's XAUTHORITY is set for it, so its children find it too.
    const std::string& xDisplay() const { return display; }

    // A Wayland client's window (weston-flower), mapped and given the focus by the compositor as a new
    // window is; stays until destruction.
    bool openWaylandWindow();
    // Presses and releases the key (an X keysym name such as "Escape") on the compositor's keyboard; false
    // where that cannot be done (kwin).
    bool typeKey(const std::string& keysym);
    static bool canType(Compositor compositor);
    // The output's mode and its rotation in quarter turns clockwise (only where the compositor can change it
    // from outside: mutter, sway).
    bool setOutput(int width, int height, int quarterTurns);
    static bool canSetOutput(Compositor compositor);

  private:
    struct Bus;
    Compositor kind;
    std::string runtimeDir;
    std::string problem;
    std::string display;
    std::string logPath;
    pid_t group = -1;
    std::unique_ptr<VirtualScreen> outer; // the X server weston's X11 backend shows its output on
    std::vector<pid_t> clients;
    std::vector<int> displaysBefore; // X displays whose sockets were there before the compositor started
    std::unique_ptr<Bus> bus;

    bool waitForXwayland(int timeoutMs);
    void startSession();
    std::string waylandEnvironment() const;
};

} // namespace zorvik::testing
