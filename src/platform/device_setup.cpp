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
    // A monitor's size is as it shows, turned with its output; a mode line is the output's own, unturned
    // (1920x1200 on a portrait output of 1200x1920).
    if (const std::optional<MonitorArea> monitor = showMonitor(display))
        return {monitor->width, monitor->height};
    const int screen = DefaultScreen(display);
    const irr::core::dimension2d<irr::u32> mode = videoModeSize(display, screen);
    if (mode.Width == 0 || mode.Height == 0)
        return {static_cast<irr::u32>(DisplayWidth(display, screen)),
                static_cast<irr::u32>(DisplayHeight(display, screen))};
    return mode;
}

// The video mode the desktop was in when the engine switched it, as the server described it then.
struct ModeLine {
    int dotClock = 0;
    int width = 0, height = 0, totalWidth = 0, totalHeight = 0;
};
std::optional<ModeLine> startMode;

std::optional<ModeLine> currentModeLine(Display* display) {
    int eventBase = 0;
    int errorBase = 0;
    int dotClock = 0;
    XF86VidModeModeLine mode{};
    if (!XF86VidModeQueryExtension(display, &eventBase, &errorBase) ||
        !XF86VidModeGetModeLine(display, DefaultScreen(display), &dotClock, &mode))
        return std::nullopt;
    if (mode.privsize > 0)
        XFree(mode.c_private);
    return ModeLine{dotClock, mode.hdisplay, mode.vdisplay, mode.htotal, mode.vtotal};
}

// Whether the server still lists the mode the engine would switch back to; an output that shrank or went
// away meanwhile takes its modes along.
bool startModeListed(Display* display) {
    if (!startMode)
        return true;
    int count = 0;
    XF86VidModeModeInfo** modes = nullptr;
    if (!XF86VidModeGetAllModeLines(display, DefaultScreen(display), &count, &modes))
        return false;
    bool listed = false;
    for (int i = 0; i < count && !listed; ++i)
        listed = static_cast<int>(modes[i]->dotclock) == startMode->dotClock &&
                 modes[i]->hdisplay == startMode->width && modes[i]->vdisplay == startMode->height &&
                 modes[i]->htotal == startMode->totalWidth && modes[i]->vtotal == startMode->totalHeight;
    XFree(modes);
    return listed;
}

// The major opcodes of the two extensions the engine switches video modes with.
int vidModeOpcode = -1;
int randrOpcode = -1;
XErrorHandler beforeModeSwitchGuard = nullptr;

// Switching back is refused by a server whose outputs changed meanwhile; Xlib's default handler would make
// that refusal the exit status (1) of a show that ended as asked. Every other error goes where it went.
int ignoreModeSwitchErrors(Display* display, XErrorEvent* event) {
    if (event->request_code == vidModeOpcode || event->request_code == randrOpcode)
        return 0;
    return beforeModeSwitchGuard ? beforeModeSwitchGuard(display, event) : 0;
}

void guardModeSwitches(Display* display) {
    int eventBase = 0;
    int errorBase = 0;
    XQueryExtension(display, "XFree86-VidModeExtension", &vidModeOpcode, &eventBase, &errorBase);
    XQueryExtension(display, "RANDR", &randrOpcode, &eventBase, &errorBase);
    beforeModeSwitchGuard = XSetErrorHandler(ignoreModeSwitchErrors);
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
    // Under a Wayland compositor the full-screen window is a managed one (desktop_window.h), put full screen
    // by the settling as it is wherever the engine cannot switch the video mode.
    const bool engineTakesScreen = fullScreen && !(ownConnection && onXwayland(ownConnection));
    if (engineTakesScreen && ownConnection)
        startMode = currentModeLine(ownConnection);
    irr::SIrrlichtCreationParameters params = demoDeviceParameters(size, engineTakesScreen);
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
        if (engineSwitchedMode)
            guardModeSwitches(shown.display);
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
        // Only a real mode switch changes the desktop; dropping the device switches it back, where the mode
        // it switches back to is still there to switch to.
        if (startModeListed(engineWindow(device).display))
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
