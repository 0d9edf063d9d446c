// SPDX-License-Identifier: MIT
#include "platform/desktop_window.h"

#include "core/utf8.h"
#include "platform/resources.h"
#include "platform/window_icon.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xrandr.h>

#include <chrono>
#include <climits>
#include <cstring>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace zorvik {
namespace {

constexpr int pollMs = 20;

// The steady clock does not follow changes to the system time, so the deadlines below keep their
// length.
long long nowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void waitAPoll() {
    std::this_thread::sleep_for(std::chrono::milliseconds(pollMs));
}

// False has the server create the atom when the name is new to it, instead of answering None.
Atom atom(Display* display, const char* name) {
    return XInternAtom(display, name, False);
}

// The 32-bit items of a window property (Xlib hands them over as longs); empty when it is not set.
std::vector<unsigned long> cardinals(Display* display, Window window, Atom property, Atom type) {
    std::vector<unsigned long> items;
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long left = 0;
    unsigned char* data = nullptr;
    // The length is counted in 32-bit units and is large enough to fetch the whole property in one
    // call.
    if (XGetWindowProperty(display, window, property, 0, LONG_MAX / 4, False, type, &actualType, &format,
                           &count, &left, &data) == Success &&
        data) {
        // A property of another type or format counts as not set. The copy steps by unsigned long
        // because Xlib stores each 32-bit item in a long, even where a long has 64 bits.
        if (actualType == type && format == 32) {
            const unsigned long* values = reinterpret_cast<const unsigned long*>(data);
            items.assign(values, values + count);
        }
        // Freed whether or not the type matched, since Xlib can hand over a buffer without usable
        // items.
        XFree(data);
    }
    return items;
}

// The event names the window it is about but is sent to the root window, where the substructure
// masks route it to the window manager. The manager is free to ignore it, so callers check the
// outcome themselves.
void sendToManager(Display* display, Window window, Atom message, long a, long b, long c, long d) {
    XEvent event = {};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = message;
    event.xclient.format = 32;
    event.xclient.data.l[0] = a;
    event.xclient.data.l[1] = b;
    event.xclient.data.l[2] = c;
    event.xclient.data.l[3] = d;
    XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask,
               &event);
    XFlush(display);
}

// _NET_WM_STATE_ADD or _REMOVE of full screen, from a normal application.
void askFullScreen(Display* display, Window window, long addOrRemove) {
    // The values are the action (1 adds, 0 removes), the state, an unused second state and the
    // source, where 1 stands for an application.
    sendToManager(display, window, atom(display, "_NET_WM_STATE"), addOrRemove,
                  static_cast<long>(atom(display, "_NET_WM_STATE_FULLSCREEN")), 0, 1);
}

// Reads what the window's state property says now, which can lag behind a request just sent.
bool inFullScreenState(Display* display, Window window) {
    const Atom fullScreen = atom(display, "_NET_WM_STATE_FULLSCREEN");
    for (unsigned long state : cardinals(display, window, atom(display, "_NET_WM_STATE"), XA_ATOM))
        if (state == fullScreen)
            return true;
    return false;
}

// Where the window's inside is, in root pixels; empty size when it is not viewable.
MonitorArea placeOf(Display* display, Window window) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable)
        return {};
    int x = 0;
    int y = 0;
    Window child = None;
    // The attributes give a position relative to the parent, which may be a frame the manager put
    // around the window. Translating the inner corner (0, 0) gives root pixels in either case.
    XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child);
    return MonitorArea{x, y, static_cast<unsigned>(attributes.width),
                       static_cast<unsigned>(attributes.height)};
}

// The right and bottom edges are exclusive, so a centre on the border of two adjoining monitors
// belongs to one of them. On an area 1920 wide starting at 0, a window at 1500 with width 800 has
// its centre at 1900 and is inside; at 1520 the centre is 1920 and it is not. The casts to long
// keep negative positions from turning into huge unsigned numbers.
bool centreInside(const MonitorArea& place, const MonitorArea& area) {
    const long cx = place.x + static_cast<long>(place.width) / 2;
    const long cy = place.y + static_cast<long>(place.height) / 2;
    return cx >= area.x && cx < area.x + static_cast<long>(area.width) && cy >= area.y &&
           cy < area.y + static_cast<long>(area.height);
}

// A time the server gave: the stamp of a property change made for the purpose.
Time serverTime(Display* display, Window window) {
    const Atom marker = atom(display, "_ZORVIK_TIME");
    // Selected before the change, or the notification could be missed. This replaces the events
    // this connection had selected on the window, and the end of the function leaves none
    // selected.
    XSelectInput(display, window, PropertyChangeMask);
    // Appending zero bytes keeps the property's content as it is but still makes the server send a
    // notification with its time.
    XChangeProperty(display, window, marker, XA_STRING, 8, PropModeAppend, nullptr, 0);
    XEvent event;
    // Blocks until the marker's own notification arrives; those for other properties are taken off
    // the queue and dropped.
    do
        XWindowEvent(display, window, PropertyChangeMask, &event);
    while (event.xproperty.atom != marker);
    XSelectInput(display, window, NoEventMask);
    return event.xproperty.time;
}

} // namespace

void setWindowIdentity(Display* display, Window window, const wchar_t* caption) {
    XClassHint classHint;
    // Writable arrays, because the hint's fields are plain char pointers.
    char name[] = "zorvik";
    char className[] = "Zorvik";
    classHint.res_name = name;
    classHint.res_class = className;
    XSetClassHint(display, window, &classHint);

    const std::string title = utf8(caption);
    XChangeProperty(display, window, atom(display, "_NET_WM_NAME"), atom(display, "UTF8_STRING"), 8,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(title.data()),
                    static_cast<int>(title.size()));

    // A process id means something only with the machine it runs on.
    char host[256] = {};
    // The last byte is held back and stays zero, so a name cut to fit still ends properly. Without
    // a host name the process id is left out as well.
    if (gethostname(host, sizeof host - 1) == 0) {
        char* hostList[] = {host};
        XTextProperty hostProperty;
        if (XStringListToTextProperty(hostList, 1, &hostProperty)) {
            XSetWMClientMachine(display, window, &hostProperty);
            // Xlib allocated the converted text; setting the property has already copied it into
            // the request.
            XFree(hostProperty.value);
        }
        // Format 32 data is passed as longs, so the id is widened first; a pointer to an int would
        // be read past its end where a long is larger.
        const unsigned long pid = static_cast<unsigned long>(getpid());
        XChangeProperty(display, window, atom(display, "_NET_WM_PID"), XA_CARDINAL, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&pid), 1);
    }

    const ResourceBytes icon = findResource("ICON.ICO", "ICON");
    const std::vector<unsigned long> iconCardinals = windowIconCardinals(icon.data, icon.size);
    if (!iconCardinals.empty())
        XChangeProperty(display, window, atom(display, "_NET_WM_ICON"), XA_CARDINAL, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(iconCardinals.data()),
                        static_cast<int>(iconCardinals.size()));
    XFlush(display);
}

bool onXwayland(Display* display) {
    int opcode = 0;
    int eventBase = 0;
    int errorBase = 0;
    if (XQueryExtension(display, "XWAYLAND", &opcode, &eventBase, &errorBase))
        return true;
    // Before its extension of that name (Xwayland 23), its outputs told it.
    if (!XRRQueryExtension(display, &eventBase, &errorBase))
        return false;
    // The Current variant returns what the server already knows, without making it probe the
    // outputs again.
    XRRScreenResources* resources = XRRGetScreenResourcesCurrent(display, DefaultRootWindow(display));
    if (!resources)
        return false;
    bool found = false;
    for (int i = 0; i < resources->noutput && !found; ++i)
        if (XRROutputInfo* output = XRRGetOutputInfo(display, resources, resources->outputs[i])) {
            // Compares the first eight characters, so numbered outputs such as XWAYLAND0 match
            // too.
            found = std::strncmp(output->name, "XWAYLAND", 8) == 0;
            XRRFreeOutputInfo(output);
        }
    XRRFreeScreenResources(resources);
    return found;
}

bool windowManagerRuns(Display* display) {
    const Atom check = atom(display, "_NET_SUPPORTING_WM_CHECK");
    const std::vector<unsigned long> fromRoot =
        cardinals(display, DefaultRootWindow(display), check, XA_WINDOW);
    if (fromRoot.empty())
        return false;
    // A manager that has gone leaves the root's entry behind but not its own window; reading a gone window
    // is an error, which the caller's handler ignores.
    const std::vector<unsigned long> fromManager = cardinals(display, fromRoot[0], check, XA_WINDOW);
    // A running manager's check window carries the same property naming itself, so both readings
    // have to agree. An id left on the root and since reused by another window fails this test.
    return !fromManager.empty() && fromManager[0] == fromRoot[0];
}

bool waitUntilViewable(Display* display, Window window, int timeoutMs) {
    // The deadline is tested after each look, so even a timeout of 0 looks once.
    const long long deadline = nowMs() + timeoutMs;
    // placeOf reports zero width until the window and its ancestors are mapped.
    while (placeOf(display, window).width == 0) {
        if (nowMs() > deadline)
            return false;
        waitAPoll();
    }
    return true;
}

// Asks, then polls until the window really has the wanted place, because a manager handles
// requests in its own time. With a manager, the full-screen state has to be reported too; without
// one, the window is moved and sized directly and the place alone decides.
bool coverArea(Display* display, Window window, const MonitorArea& area, int timeoutMs) {
    const bool managed = windowManagerRuns(display);
    // A manager that ignores a request now and then gets it again after this long.
    constexpr int askAgainMs = 600;
    const long long deadline = nowMs() + timeoutMs;
    // Lies in the past, so the first pass asks at once unless the window is already in place.
    long long nextAsk = 0;
    while (true) {
        const MonitorArea place = placeOf(display, window);
        const bool stated = managed && inFullScreenState(display, window);
        if (place == area && (stated || !managed))
            return true;
        if (nowMs() > deadline)
            return false;
        if (nowMs() >= nextAsk) {
            if (!managed) {
                XMoveResizeWindow(display, window, area.x, area.y, area.width, area.height);
                XRaiseWindow(display, window);
                XFlush(display);
            } else if (!centreInside(place, area)) {
                // The manager shows a window full screen on the monitor that holds it: bring it there first.
                if (stated)
                    askFullScreen(display, window, 0);
                // The move comes before the new full-screen request, because the manager picks the
                // monitor by where the window is. A window that was already full screen has that
                // state taken away first, so that it can be moved.
                XMoveWindow(display, window, area.x, area.y);
                XFlush(display);
                askFullScreen(display, window, 1);
            } else if (!stated) {
                // The window is on the right monitor and lacks just the state. One that has the
                // state but not yet the size gets no request and is looked at again.
                askFullScreen(display, window, 1);
            }
            nextAsk = nowMs() + askAgainMs;
        }
        waitAPoll();
    }
}

bool askForFocus(Display* display, Window window, int timeoutMs) {
    // A real server time is needed here: managers compare it with the latest user activity when
    // deciding whether to grant the focus, and the server ignores a focus request older than the
    // last focus change.
    const Time now = serverTime(display, window);
    const unsigned long userTime = now;
    XChangeProperty(display, window, atom(display, "_NET_WM_USER_TIME"), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&userTime), 1);
    const bool managed = windowManagerRuns(display);
    if (managed) {
        // The window active now goes along with the request as the one the focus would be taken
        // from; 0 says that none is known.
        const std::vector<unsigned long> active =
            cardinals(display, DefaultRootWindow(display), atom(display, "_NET_ACTIVE_WINDOW"), XA_WINDOW);
        constexpr long fromApplication = 1;
        sendToManager(display, window, atom(display, "_NET_ACTIVE_WINDOW"), fromApplication,
                      static_cast<long>(now), active.empty() ? 0 : static_cast<long>(active[0]), 0);
    } else {
        // The window must be viewable at this point, or the server answers with an error.
        XSetInputFocus(display, window, RevertToPointerRoot, now);
        XFlush(display);
    }
    // A manager may hand the focus over and take it back to the window it came from: it counts once it
    // stays. Without one, the focus set here is the answer.
    const int stayMs = managed ? 100 : 0;
    const long long deadline = nowMs() + timeoutMs;
    // -1 means not focused at the last look; the clock gives no negative times, so it cannot be
    // mistaken for one.
    long long heldSince = -1;
    while (true) {
        Window focus = None;
        int revert = 0;
        XGetInputFocus(display, &focus, &revert);
        // Losing the focus starts the count again. Under a manager, focus seen at 40 ms, lost at
        // 60 and back at 80 counts from 80 and succeeds at the first look from 180 ms on.
        if (focus != window)
            heldSince = -1;
        else if (heldSince < 0)
            heldSince = nowMs();
        if (heldSince >= 0 && nowMs() - heldSince >= stayMs)
            return true;
        if (nowMs() > deadline)
            return false;
        waitAPoll();
    }
}

bool grabKeyboard(Display* display, Window window, int timeoutMs) {
    const long long deadline = nowMs() + timeoutMs;
    // The grab fails while another client holds the keyboard or the window is not viewable, and
    // both can pass, so it is tried again until the deadline. The asynchronous modes keep keyboard
    // and pointer events flowing during the grab instead of freezing them.
    while (XGrabKeyboard(display, window, False, GrabModeAsync, GrabModeAsync, CurrentTime) != GrabSuccess) {
        if (nowMs() > deadline)
            return false;
        waitAPoll();
    }
    XFlush(display);
    return true;
}

} // namespace zorvik
