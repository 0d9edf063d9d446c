// SPDX-License-Identifier: MIT
#include "support/window_probe.h"

#include "support/shell.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace zorvik::testing {
namespace {

// A window that is gone or not yet mapped is an answer, not a reason to end the test.
int ignoreXError(Display*, XErrorEvent*) {
    return 0;
}

// Window ids travel as decimal text. Text without a leading number, the empty string included,
// becomes 0, which is None in X.
Window windowOf(const std::string& id) {
    return static_cast<Window>(std::strtoul(id.c_str(), nullptr, 10));
}

// The 32-bit items of a property (longs in Xlib's hands); empty when it is not set.
std::vector<long> longProperty(Display* x, Window window, const char* property, Atom type) {
    std::vector<long> items;
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long left = 0;
    unsigned char* data = nullptr;
    // The length of 1024 counts 32-bit units, so longer lists are cut there. A property stored
    // under another type than the one asked for still returns Success, but with a count of 0.
    if (XGetWindowProperty(x, window, XInternAtom(x, property, False), 0, 1024, False, type, &actualType,
                           &format, &count, &left, &data) == Success &&
        data) {
        // Xlib hands over format 32 items as an array of long, 8 bytes each on 64-bit Linux, so
        // reading them as 32-bit integers would split every value in two.
        if (format == 32) {
            const long* values = reinterpret_cast<const long*>(data);
            items.assign(values, values + count);
        }
        XFree(data);
    }
    return items;
}

// Samples every fourth pixel of every fourth row, which is enough for a share and much cheaper
// than looking at them all: an 8 x 8 area is judged by the 4 pixels at 0 and 4. A failed read
// gives -1, which keeps it apart from an all-black 0.
double litShareIn(Display* x, Drawable drawable, const Place& area) {
    XImage* image = XGetImage(x, drawable, area.x, area.y, area.width, area.height, AllPlanes, ZPixmap);
    if (!image)
        return -1;
    long lit = 0;
    long seen = 0;
    for (int y = 0; y < static_cast<int>(area.height); y += 4) {
        for (int x0 = 0; x0 < static_cast<int>(area.width); x0 += 4) {
            // The mask keeps the 24 colour bits; whatever sits above them must not make a black
            // pixel count as lit.
            lit += (XGetPixel(image, x0, y) & 0xFFFFFF) != 0;
            ++seen;
        }
    }
    XDestroyImage(image);
    return seen ? static_cast<double>(lit) / seen : 0;
}

} // namespace

double litShare(const std::string& display, const std::string& window) {
    Display* x = XOpenDisplay(display.c_str());
    if (!x)
        return -1;
    // The handler is set for the whole process and stays after this call. Without it, Xlib's
    // default handler would exit the test when the window has vanished.
    XSetErrorHandler(ignoreXError);
    double share = -1;
    XWindowAttributes attributes;
    // XGetImage refuses a window that is not viewable, so the state is checked first. The window
    // can still go away in between; the read then fails and the share stays -1.
    if (XGetWindowAttributes(x, windowOf(window), &attributes) && attributes.map_state == IsViewable)
        share = litShareIn(
            x, windowOf(window),
            {0, 0, static_cast<unsigned>(attributes.width), static_cast<unsigned>(attributes.height)});
    XCloseDisplay(x);
    return share;
}

double litShareOfScreen(const std::string& display, const Place& area) {
    Display* x = XOpenDisplay(display.c_str());
    if (!x)
        return -1;
    // An image of the root window includes the windows shown on top of it, so this measures what
    // the screen displays there.
    const double share = litShareIn(x, DefaultRootWindow(x), area);
    XCloseDisplay(x);
    return share;
}

bool waitForLitArea(const std::string& display, const Place& area, int timeoutMs) {
    const long long deadline = nowMs() + timeoutMs;
    while (nowMs() < deadline) {
        // A failed read is -1 and simply counts as not lit yet. For a 100 x 100 area 625 pixels
        // are sampled, so 32 of them must be lit (31 give 0.0496).
        if (litShareOfScreen(display, area) > 0.05)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

namespace {

// Takes every pixel, unlike litShareIn, so that pictures can be compared exactly. Pixel (x, y)
// lands at index y * width + x: in an area 3 wide, (1, 2) is item 7. A failed read leaves the list
// empty.
std::vector<std::uint32_t> pixelsOf(Display* x, Drawable drawable, const Place& area) {
    std::vector<std::uint32_t> pixels;
    if (XImage* image = XGetImage(x, drawable, area.x, area.y, area.width, area.height, AllPlanes, ZPixmap)) {
        pixels.reserve(static_cast<std::size_t>(area.width) * area.height);
        for (int y = 0; y < static_cast<int>(area.height); ++y)
            for (int x0 = 0; x0 < static_cast<int>(area.width); ++x0)
                pixels.push_back(static_cast<std::uint32_t>(XGetPixel(image, x0, y) & 0xFFFFFF));
        XDestroyImage(image);
    }
    return pixels;
}

} // namespace

std::vector<std::uint32_t> screenPixels(const std::string& display, const Place& area) {
    Display* x = XOpenDisplay(display.c_str());
    if (!x)
        return {};
    std::vector<std::uint32_t> pixels = pixelsOf(x, DefaultRootWindow(x), area);
    XCloseDisplay(x);
    return pixels;
}

std::vector<std::uint32_t> windowPixels(const std::string& display, const std::string& window) {
    Display* x = XOpenDisplay(display.c_str());
    if (!x)
        return {};
    XSetErrorHandler(ignoreXError);
    std::vector<std::uint32_t> pixels;
    XWindowAttributes attributes;
    if (XGetWindowAttributes(x, windowOf(window), &attributes) && attributes.map_state == IsViewable)
        pixels = pixelsOf(
            x, windowOf(window),
            {0, 0, static_cast<unsigned>(attributes.width), static_cast<unsigned>(attributes.height)});
    XCloseDisplay(x);
    return pixels;
}

Place placeOf(const std::string& display, const std::string& window) {
    Place place;
    Display* x = XOpenDisplay(display.c_str());
    if (!x)
        return place;
    XSetErrorHandler(ignoreXError);
    XWindowAttributes attributes;
    Window child = None;
    // The x and y in the attributes are relative to the parent, which may be a window manager's
    // frame, so the window's own corner (0, 0) is translated to root coordinates instead.
    if (XGetWindowAttributes(x, windowOf(window), &attributes) && attributes.map_state == IsViewable &&
        XTranslateCoordinates(x, windowOf(window), DefaultRootWindow(x), 0, 0, &place.x, &place.y, &child)) {
        place.width = static_cast<unsigned>(attributes.width);
        place.height = static_cast<unsigned>(attributes.height);
    }
    XCloseDisplay(x);
    return place;
}

std::vector<std::string> windowStates(const std::string& display, const std::string& window) {
    std::vector<std::string> names;
    Display* x = XOpenDisplay(display.c_str());
    if (!x)
        return names;
    XSetErrorHandler(ignoreXError);
    // The property holds atoms, which are just numbers; the server is asked for the name of each
    // one. A window without the property gives an empty list.
    for (long state : longProperty(x, windowOf(window), "_NET_WM_STATE", XA_ATOM)) {
        if (char* name = XGetAtomName(x, static_cast<Atom>(state))) {
            names.emplace_back(name);
            XFree(name);
        }
    }
    XCloseDisplay(x);
    return names;
}

std::vector<long> frameExtents(const std::string& display, const std::string& window) {
    Display* x = XOpenDisplay(display.c_str());
    if (!x)
        return {};
    XSetErrorHandler(ignoreXError);
    std::vector<long> extents = longProperty(x, windowOf(window), "_NET_FRAME_EXTENTS", XA_CARDINAL);
    XCloseDisplay(x);
    return extents;
}

// The server may also report None or PointerRoot, which come back as "0" and "1"; the empty string
// means that the display could not be opened.
std::string focusedWindow(const std::string& display) {
    Display* x = XOpenDisplay(display.c_str());
    if (!x)
        return "";
    Window focus = None;
    int revert = 0;
    XGetInputFocus(x, &focus, &revert);
    XCloseDisplay(x);
    return std::to_string(focus);
}

// Blocks its caller until stop is set, so it belongs on a thread of its own; it opens its own
// connection and shares none with other threads.
void keepFocusOn(const std::string& display, const std::string& window, const std::atomic<bool>& stop) {
    Display* x = XOpenDisplay(display.c_str());
    if (!x)
        return;
    XSetErrorHandler(ignoreXError);
    while (!stop) {
        XSetInputFocus(x, windowOf(window), RevertToParent, CurrentTime);
        // Requests wait in Xlib's buffer until something sends them. The sync makes the focus
        // change take effect now, and brings in the error for a window that cannot take the focus
        // while the handler ignores it.
        XSync(x, False);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    XCloseDisplay(x);
}

std::string windowManagerName(const std::string& display) {
    Display* x = XOpenDisplay(display.c_str());
    if (!x)
        return "";
    XSetErrorHandler(ignoreXError);
    std::string name;
    // By the EWMH convention the root window names a small window owned by the manager, and that
    // one carries the name. If a dead manager left the property behind, the second lookup fails
    // and the name stays empty.
    const std::vector<long> check =
        longProperty(x, DefaultRootWindow(x), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
    if (!check.empty()) {
        Atom type = None;
        int format = 0;
        unsigned long count = 0;
        unsigned long left = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(x, static_cast<Window>(check[0]), XInternAtom(x, "_NET_WM_NAME", False), 0,
                               256, False, AnyPropertyType, &type, &format, &count, &left,
                               &data) == Success &&
            data) {
            // The name is stored as bytes (format 8), so count is its length in bytes.
            name.assign(reinterpret_cast<char*>(data), count);
            XFree(data);
        }
    }
    XCloseDisplay(x);
    return name;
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
    // With an empty event mask the message goes to the client that created the window. A true
    // result means that the event could be sent, not that the program has closed or will close.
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
    // Trying the grab is the test itself: it fails with AlreadyGrabbed while another client holds
    // the keyboard. The pointer is tested the same way.
    state.keyboardFree =
        XGrabKeyboard(x, root, False, GrabModeAsync, GrabModeAsync, CurrentTime) == GrabSuccess;
    state.pointerFree = XGrabPointer(x, root, False, ButtonPressMask, GrabModeAsync, GrabModeAsync, None,
                                     None, CurrentTime) == GrabSuccess;
    // Both grabs are given back at once, or the probe would itself keep other clients from the
    // devices.
    XUngrabKeyboard(x, CurrentTime);
    XUngrabPointer(x, CurrentTime);
    XCloseDisplay(x);
    return state;
}

} // namespace zorvik::testing

namespace zorvik {

// GoogleTest finds this by argument-dependent lookup, so it has to stand in the namespace of
// MonitorArea. The plus signs are fixed text: 640 by 480 at (-5, 20) prints as 640x480+-5+20.
void PrintTo(const MonitorArea& area, std::ostream* out) {
    *out << area.width << "x" << area.height << "+" << area.x << "+" << area.y;
}

} // namespace zorvik
