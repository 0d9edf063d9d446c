// SPDX-License-Identifier: MIT
#include "platform/monitor_follow.h"

#include "platform/desktop_window.h"
#include "platform/monitor.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include <chrono>
#include <thread>

namespace zorvik {
namespace {

// How long a change gets to come in all its steps (output off, screen resized, monitor set) before the
// window follows, and how long the window manager then gets.
constexpr int settleMs = 200;
constexpr int coverWaitMs = 3000;

Display* following = nullptr;
XErrorHandler previousHandler = nullptr;

// A window that went away meanwhile is an answer; errors on any other connection go where they went before.
int ignoreFollowingErrors(Display* display, XErrorEvent* event) {
    if (display == following || !previousHandler)
        return 0;
    return previousHandler(display, event);
}

void follow(Display* own, Window window, int eventBase) {
    XEvent event;
    while (true) {
        XNextEvent(own, &event);
        if (event.type != eventBase + RRScreenChangeNotify)
            continue;
        XRRUpdateConfiguration(&event);
        std::this_thread::sleep_for(std::chrono::milliseconds(settleMs));
        while (XPending(own)) {
            XNextEvent(own, &event);
            XRRUpdateConfiguration(&event);
        }
        const MonitorArea area = showArea(own);
        // A window the engine put over the screen itself is no window manager's to place.
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(own, window, &attributes))
            return;
        if (!attributes.override_redirect && windowManagerRuns(own)) {
            coverArea(own, window, area, coverWaitMs);
        } else {
            XMoveResizeWindow(own, window, area.x, area.y, area.width, area.height);
            XRaiseWindow(own, window);
            XFlush(own);
        }
    }
}

} // namespace

void followShowMonitor(const char* displayName, XID window) {
    if (following)
        return;
    Display* own = XOpenDisplay(displayName);
    if (!own)
        return;
    int eventBase = 0;
    int errorBase = 0;
    if (!XRRQueryExtension(own, &eventBase, &errorBase)) {
        XCloseDisplay(own);
        return;
    }
    XRRSelectInput(own, DefaultRootWindow(own), RRScreenChangeNotifyMask);
    XFlush(own);
    following = own;
    previousHandler = XSetErrorHandler(ignoreFollowingErrors);
    // Ends with the process: it only ever waits for the server.
    std::thread(follow, own, window, eventBase).detach();
}

} // namespace zorvik
