// SPDX-License-Identifier: MIT
#include "platform/device_setup.h"

#include "platform/desktop_window.h"
#include "platform/device_parameters.h"
#include "platform/ending_signals.h"
#include "platform/globals.h"
#include "platform/monitor.h"
#include "platform/monitor_follow.h"
#include "platform/startup.h"

#include <X11/Xlib.h>
#include <X11/extensions/xf86vmode.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <thread>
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

// The demo's own connection to the display, opened to read the desktop's size and kept for settling the
// window. On a server that resets when its last client leaves (Xvfb, a bare X server), closing it before the
// engine connects would make the engine's connection wait for the reset.
Display* ownConnection = nullptr;

void closeOwnConnection() {
    if (ownConnection)
        XCloseDisplay(ownConnection);
    ownConnection = nullptr;
}

// The settling of the demo's window, on a thread of its own while the scene is built.
struct Settling {
    std::thread thread;
    Display* own = nullptr;
    Window window = None;
    XErrorHandler previousHandler = nullptr;
    bool wantsGrab = false; // written by the thread, read once it has ended
} settling;

// A window that went away meanwhile, or a window manager's check window left behind, is an answer. Errors
// on any other connection (the engine's, drawing meanwhile) go where they went before.
int ignoreSettlingErrors(Display* display, XErrorEvent* event) {
    if (display == settling.own || !settling.previousHandler)
        return 0;
    return settling.previousHandler(display, event);
}

// The engine's idea of the desktop: the current video mode, where the server has the video-mode extension.
// 0 x 0 where it has none.
irr::core::dimension2d<irr::u32> videoModeSize(Display* display, int screen) {
    int eventBase = 0;
    int errorBase = 0;
    int dotClock = 0;
    XF86VidModeModeLine mode{};
    if (!XF86VidModeQueryExtension(display, &eventBase, &errorBase) ||
        !XF86VidModeGetModeLine(display, screen, &dotClock, &mode))
        return {0, 0};
    if (mode.privsize > 0)
        XFree(mode.c_private);
    return {mode.hdisplay, mode.vdisplay};
}

irr::core::dimension2d<irr::u32> desktopSizeOn(Display* display) {
    if (!display)
        return {0, 0};
    const int screen = DefaultScreen(display);
    const irr::u32 rootWidth = static_cast<irr::u32>(DisplayWidth(display, screen));
    const irr::u32 rootHeight = static_cast<irr::u32>(DisplayHeight(display, screen));
    const std::optional<MonitorArea> monitor = showMonitor(display);
    if (monitor && (monitor->width < rootWidth || monitor->height < rootHeight))
        return {monitor->width, monitor->height};
    const irr::core::dimension2d<irr::u32> mode = videoModeSize(display, screen);
    if (mode.Width == 0 || mode.Height == 0)
        return {rootWidth, rootHeight};
    return mode;
}

// The engine's log while it makes the device, on standard error. Where it cannot switch the video mode it
// says it falls back to a window; the demo then puts that window full screen itself (startSettlingDemoWindow,
// which says so when the window manager does not follow), so the remark would not be true. It stays the
// device's receiver until the start sets the show's own.
class CreationLog : public irr::IEventReceiver {
  public:
    bool settlesItself = false;

    bool OnEvent(const irr::SEvent& event) override {
        if (event.EventType != irr::EET_LOG_TEXT_EVENT)
            return false;
        const char* text = event.LogEvent.Text;
        if (!(settlesItself &&
              (std::strstr(text, "windowed mode instead") || std::strstr(text, "running windowed"))))
            std::fprintf(stderr, "%s\n", text);
        return true;
    }
} creationLog;

// Full screen on the show's monitor and the keyboard's focus, on the connection of our own. True when the
// window still needs a grab of the keyboard, which only the engine's connection can hold.
bool settleOn(Display* own, Window window, bool fullScreen) {
    if (!waitUntilViewable(own, window, fullScreenWaitMs))
        return false;
    if (fullScreen && !coverArea(own, window, showArea(own), fullScreenWaitMs))
        std::fprintf(stderr, "zorvik: the window manager did not show the window full screen within %d s\n",
                     fullScreenWaitMs / 1000);
    const bool focused = askForFocus(own, window, focusWaitMs);
    return !focused && fullScreen;
}

} // namespace

irr::core::dimension2d<irr::u32> desktopSize() {
    Display* display = XOpenDisplay(nullptr);
    const irr::core::dimension2d<irr::u32> size = desktopSizeOn(display);
    if (display)
        XCloseDisplay(display);
    return size;
}

irr::IrrlichtDevice* createFullScreenDemoDevice() {
    ownConnection = XOpenDisplay(nullptr);
    irr::IrrlichtDevice* created = createDemoDevice(desktopSizeOn(ownConnection));
    if (!created)
        closeOwnConnection();
    return created;
}

irr::IrrlichtDevice* createDemoDevice(irr::core::dimension2d<irr::u32> size, bool fullScreen) {
    // The stem trace goes to standard output; a reader that has gone must not end the show.
    std::signal(SIGPIPE, SIG_IGN);
    if (size.Width == 0 || size.Height == 0)
        return nullptr;
    irr::SIrrlichtCreationParameters params = demoDeviceParameters(size, fullScreen);
    creationLog.settlesItself = fullScreen;
    params.EventReceiver = &creationLog;
    irr::IrrlichtDevice* created = withEngineLogOnStderr([&] { return irr::createDeviceEx(params); });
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

void startSettlingDemoWindow(irr::IrrlichtDevice* created) {
    if (!created || created != demoDevice || engineSwitchedMode || settling.thread.joinable()) {
        closeOwnConnection();
        return;
    }
    const EngineWindow shown = engineWindow(created);
    if (!shown.display || !shown.window) {
        closeOwnConnection();
        return;
    }
    // The engine's last unmapping and mapping reach the server before anything below looks at the window.
    XSync(shown.display, False);
    // A connection of our own, so that waiting for answers never takes events from the engine's.
    Display* own = ownConnection ? ownConnection : XOpenDisplay(DisplayString(shown.display));
    ownConnection = nullptr;
    if (!own)
        return;
    settling.own = own;
    settling.window = shown.window;
    settling.wantsGrab = false;
    settling.previousHandler = XSetErrorHandler(ignoreSettlingErrors);
    settling.thread = std::thread([own, window = shown.window, fullScreen = demoFullScreen] {
        settling.wantsGrab = settleOn(own, window, fullScreen);
    });
}

void finishSettlingDemoWindow() {
    if (settling.thread.joinable()) {
        settling.thread.join();
        if (settling.wantsGrab)
            keyboardGrabbed = grabKeyboard(engineWindow(demoDevice).display, settling.window, focusWaitMs);
        XSync(settling.own, False);
        XSetErrorHandler(settling.previousHandler);
        XCloseDisplay(settling.own);
        settling.own = nullptr;
        settling.previousHandler = nullptr;
    }
    if (demoDevice && demoDevice == device && demoFullScreen) {
        const EngineWindow shown = engineWindow(demoDevice);
        if (shown.display && shown.window)
            followShowMonitor(DisplayString(shown.display), shown.window);
    }
}

namespace {

void putBackTheDesktop() {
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
}

} // namespace

void leaveAtOnce(int status) {
    putBackTheDesktop();
    _exit(status);
}

void leaveBySignal(int signalNumber) {
    putBackTheDesktop();
    endAsSignalled(signalNumber);
}

} // namespace zorvik
