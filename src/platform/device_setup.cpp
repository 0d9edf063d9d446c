// SPDX-License-Identifier: MIT
#include "platform/device_setup.h"

#include "platform/desktop_window.h"
#include "platform/globals.h"
#include "platform/monitor.h"
#include "platform/startup.h"

#include <X11/Xlib.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <unistd.h>

namespace zorvik {
namespace {

// The device createDemoDevice made, and how.
irr::IrrlichtDevice* demoDevice = nullptr;
bool demoFullScreen = true;

// True when the engine took the screen itself (video-mode switch, override-redirect window); false when it
// fell back to an ordinary window.
bool engineSwitchedMode = false;

// True while the demo's window holds the keyboard by a grab.
bool keyboardGrabbed = false;

// How long the window manager gets to show the window full screen, and to give it the focus.
constexpr int fullScreenWaitMs = 3000;
constexpr int focusWaitMs = 1000;

struct EngineWindow {
    Display* display = nullptr;
    Window window = None;
};

EngineWindow engineWindow(irr::IrrlichtDevice* engine) {
    const irr::video::SExposedVideoData& data = engine->getVideoDriver()->getExposedVideoData();
    return {static_cast<Display*>(data.OpenGLLinux.X11Display),
            static_cast<Window>(data.OpenGLLinux.X11Window)};
}

// A window that went away meanwhile, or a window manager's check window left behind, is an answer.
int ignoreXError(Display*, XErrorEvent*) {
    return 0;
}

} // namespace

irr::core::dimension2d<irr::u32> desktopSize() {
    irr::core::dimension2d<irr::u32> size(0, 0);
    withEngineLogOnStderr([&] {
        irr::IrrlichtDevice* probe = irr::createDevice(irr::video::EDT_NULL);
        if (probe) {
            size = probe->getVideoModeList()->getDesktopResolution();
            probe->drop();
        }
    });
    if (Display* display = XOpenDisplay(nullptr)) {
        const int screen = DefaultScreen(display);
        const irr::u32 rootWidth = static_cast<irr::u32>(DisplayWidth(display, screen));
        const irr::u32 rootHeight = static_cast<irr::u32>(DisplayHeight(display, screen));
        const std::optional<MonitorArea> monitor = showMonitor(display);
        if (monitor && (monitor->width < rootWidth || monitor->height < rootHeight))
            size.set(monitor->width, monitor->height);
        else if (size.Width == 0 || size.Height == 0)
            size.set(rootWidth, rootHeight);
        XCloseDisplay(display);
    }
    return size;
}

irr::IrrlichtDevice* createDemoDevice(irr::core::dimension2d<irr::u32> size, bool fullScreen) {
    // The stem trace goes to standard output; a reader that has gone must not end the show.
    std::signal(SIGPIPE, SIG_IGN);
    if (size.Width == 0 || size.Height == 0)
        return nullptr;
    irr::IrrlichtDevice* created = withEngineLogOnStderr([&] {
        return irr::createDevice(irr::video::EDT_OPENGL,
                                 irr::core::dimension2d<irr::u32>(size.Width, size.Height), 32, fullScreen,
                                 false, false, nullptr);
    });
    if (!created)
        return nullptr;
    demoDevice = created;
    demoFullScreen = fullScreen;
    const EngineWindow shown = engineWindow(created);
    XWindowAttributes attributes;
    if (shown.display && shown.window && XGetWindowAttributes(shown.display, shown.window, &attributes)) {
        engineSwitchedMode = attributes.override_redirect;
        // Set before the engine maps the window again, so the manager knows it from the start.
        setWindowIdentity(shown.display, shown.window, windowCaption);
    }
    return created;
}

void settleDemoWindow(irr::IrrlichtDevice* created) {
    if (!created || created != demoDevice || engineSwitchedMode)
        return;
    const EngineWindow shown = engineWindow(created);
    if (!shown.display || !shown.window)
        return;
    // The engine's last unmapping and mapping reach the server before anything below looks at the window.
    XSync(shown.display, False);
    // A connection of our own, so that waiting for answers never takes events from the engine's.
    Display* own = XOpenDisplay(DisplayString(shown.display));
    if (!own)
        return;
    const XErrorHandler previous = XSetErrorHandler(ignoreXError);
    if (waitUntilViewable(own, shown.window, fullScreenWaitMs)) {
        if (demoFullScreen && !coverArea(own, shown.window, showArea(own), fullScreenWaitMs))
            std::fprintf(stderr,
                         "zorvik: the window manager did not show the window full screen within %d s\n",
                         fullScreenWaitMs / 1000);
        const bool focused = askForFocus(own, shown.window, focusWaitMs);
        if (!focused && demoFullScreen)
            keyboardGrabbed = grabKeyboard(shown.display, shown.window, focusWaitMs);
    }
    XSync(own, False);
    XSetErrorHandler(previous);
    XCloseDisplay(own);
}

void leaveAtOnce(int status) {
    if (device && engineSwitchedMode) {
        // Only a real mode switch changes the desktop; dropping the device switches it back.
        device->drop();
    } else if (device && keyboardGrabbed) {
        // Closing the connection would let go of the keyboard too; this says so before anything else runs.
        const EngineWindow shown = engineWindow(device);
        XUngrabKeyboard(shown.display, CurrentTime);
        XFlush(shown.display);
    }
    // A reader that has gone makes this fail, which changes nothing.
    std::fflush(stdout);
    _exit(status);
}

} // namespace zorvik
