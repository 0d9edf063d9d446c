#include "support/window_probe.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdlib>

namespace zorvik::testing {
namespace {

// A window that is gone or not yet mapped is an answer, not a reason to end the test.
int ignoreXError(Display*, XErrorEvent*) {
    return 0;
}

Window windowOf(const std::string& id) {
    return static_cast<Window>(std::strtoul(id.c_str(), nullptr, 10));
}

} // namespace

double litShare(const std::string& display, const std::string& window) {
    Display* x = XOpenDisplay(display.c_str());
    if (!x)
        return -1;
    XSetErrorHandler(ignoreXError);
    double share = -1;
    XWindowAttributes attributes;
    if (XGetWindowAttributes(x, windowOf(window), &attributes) && attributes.map_state == IsViewable) {
        if (XImage* image = XGetImage(x, windowOf(window), 0, 0, static_cast<unsigned>(attributes.width),
                                      static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap)) {
            long lit = 0;
            long seen = 0;
            for (int y = 0; y < attributes.height; y += 4) {
                for (int x0 = 0; x0 < attributes.width; x0 += 4) {
                    lit += (XGetPixel(image, x0, y) & 0xFFFFFF) != 0;
                    ++seen;
                }
            }
            share = seen ? static_cast<double>(lit) / seen : 0;
            XDestroyImage(image);
        }
    }
    XCloseDisplay(x);
    return share;
}

bool requestClose(const std::string& display, const std::string& window) {
    Display* x = XOpenDisplay(display.c_str());
    if (!x)
        return false;
    XEvent event = {};
    event.xclient.type = ClientMessage;
    event.xclient.window = windowOf(window);
    event.xclient.message_type = XInternAtom(x, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(x, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    const bool sent = XSendEvent(x, windowOf(window), False, NoEventMask, &event) != 0;
    XCloseDisplay(x);
    return sent;
}

ScreenState screenState(const std::string& display) {
    ScreenState state;
    Display* x = XOpenDisplay(display.c_str());
    if (!x)
        return state;
    const Window root = DefaultRootWindow(x);
    XWindowAttributes attributes;
    if (XGetWindowAttributes(x, root, &attributes)) {
        state.width = attributes.width;
        state.height = attributes.height;
    }
    state.keyboardFree =
        XGrabKeyboard(x, root, False, GrabModeAsync, GrabModeAsync, CurrentTime) == GrabSuccess;
    state.pointerFree = XGrabPointer(x, root, False, ButtonPressMask, GrabModeAsync, GrabModeAsync, None,
                                     None, CurrentTime) == GrabSuccess;
    XUngrabKeyboard(x, CurrentTime);
    XUngrabPointer(x, CurrentTime);
    XCloseDisplay(x);
    return state;
}

} // namespace zorvik::testing
