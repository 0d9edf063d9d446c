#include "runtime/device_setup.h"

#include "runtime/globals.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace zorvik {
namespace {

// True when the engine took the screen itself (video-mode switch, override-redirect window); false when it
// fell back to an ordinary window.
bool engineSwitchedMode = false;

// Asks an EWMH window manager to show the window full screen; harmless where no manager runs.
void requestFullScreen(Display* display, Window window) {
    XEvent event = {};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "_NET_WM_STATE", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = 1; // _NET_WM_STATE_ADD
    event.xclient.data.l[1] = static_cast<long>(XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False));
    event.xclient.data.l[2] = 0;
    event.xclient.data.l[3] = 1; // from a normal application
    XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask,
               &event);
    XFlush(display);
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
    if (size.Width == 0 || size.Height == 0) {
        if (Display* display = XOpenDisplay(nullptr)) {
            const int screen = DefaultScreen(display);
            size.set(static_cast<irr::u32>(DisplayWidth(display, screen)),
                     static_cast<irr::u32>(DisplayHeight(display, screen)));
            XCloseDisplay(display);
        }
    }
    return size;
}

irr::IrrlichtDevice* createDemoDevice(irr::core::dimension2d<irr::u32> size, bool fullScreen) {
    if (size.Width == 0 || size.Height == 0)
        return nullptr;
    irr::IrrlichtDevice* created = withEngineLogOnStderr([&] {
        return irr::createDevice(irr::video::EDT_OPENGL,
                                 irr::core::dimension2d<irr::u32>(size.Width, size.Height), 32, fullScreen,
                                 false, false, nullptr);
    });
    if (!created || !fullScreen)
        return created;
    const irr::video::SExposedVideoData& data = created->getVideoDriver()->getExposedVideoData();
    Display* display = static_cast<Display*>(data.OpenGLLinux.X11Display);
    const Window window = static_cast<Window>(data.OpenGLLinux.X11Window);
    XWindowAttributes attributes;
    if (display && window && XGetWindowAttributes(display, window, &attributes)) {
        engineSwitchedMode = attributes.override_redirect;
        if (!engineSwitchedMode)
            requestFullScreen(display, window);
    }
    return created;
}

void leaveAtOnce(int status) {
    std::fflush(stdout);
    // Only a real mode switch changes the desktop; dropping the device switches it back.
    if (engineSwitchedMode && device)
        device->drop();
    _exit(status);
}

} // namespace zorvik
