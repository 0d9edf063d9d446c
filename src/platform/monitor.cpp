// SPDX-License-Identifier: MIT
#include "platform/monitor.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xinerama.h>
#include <X11/extensions/Xrandr.h>

namespace zorvik {
namespace {

// Finds the rectangle, in root window coordinates, that the show should cover. showMonitor asks
// RandR first and turns to Xinerama when that gives nothing; showArea falls back further, to the
// whole default screen, so its callers get an area either way. In both queries a missing
// extension, a failed call or an empty size counts as no answer.
std::optional<MonitorArea> randrMonitor(Display* display) {
    int eventBase = 0;
    int errorBase = 0;
    // The version is compared as major * 100 + minor: 1.5 makes 105 and passes, 1.4 makes 104 and
    // does not.
    int major = 0;
    int minor = 0;
    // Monitors came with RandR 1.5; older servers only have outputs, which Xinerama describes as well.
    if (!XRRQueryExtension(display, &eventBase, &errorBase) || !XRRQueryVersion(display, &major, &minor) ||
        major * 100 + minor < 105)
        return std::nullopt;
    int count = 0;
    XRRMonitorInfo* monitors = XRRGetMonitors(display, DefaultRootWindow(display), True, &count);
    if (!monitors)
        return std::nullopt;
    std::optional<MonitorArea> chosen;
    for (int i = 0; i < count; ++i) {
        const XRRMonitorInfo& m = monitors[i];
        if (m.width <= 0 || m.height <= 0)
            continue;
        // The first monitor with a size is kept until a primary one replaces it: of an empty one,
        // a plain one and a primary one, the second is chosen, then the third.
        if (!chosen || m.primary) {
            chosen = MonitorArea{m.x, m.y, static_cast<unsigned>(m.width), static_cast<unsigned>(m.height)};
            if (m.primary)
                break;
        }
    }
    XRRFreeMonitors(monitors);
    return chosen;
}

std::optional<MonitorArea> xineramaHead(Display* display) {
    int eventBase = 0;
    int errorBase = 0;
    if (!XineramaQueryExtension(display, &eventBase, &errorBase) || !XineramaIsActive(display))
        return std::nullopt;
    int count = 0;
    XineramaScreenInfo* heads = XineramaQueryScreens(display, &count);
    if (!heads)
        return std::nullopt;
    std::optional<MonitorArea> first;
    // Only head 0 is considered; if it is empty, the later ones are not tried.
    if (count > 0 && heads[0].width > 0 && heads[0].height > 0)
        first = MonitorArea{heads[0].x_org, heads[0].y_org, static_cast<unsigned>(heads[0].width),
                            static_cast<unsigned>(heads[0].height)};
    XFree(heads);
    return first;
}

} // namespace

std::optional<MonitorArea> showMonitor(Display* display) {
    if (std::optional<MonitorArea> monitor = randrMonitor(display))
        return monitor;
    return xineramaHead(display);
}

MonitorArea showArea(Display* display) {
    if (std::optional<MonitorArea> monitor = showMonitor(display))
        return *monitor;
    const int screen = DefaultScreen(display);
    return MonitorArea{0, 0, static_cast<unsigned>(DisplayWidth(display, screen)),
                       static_cast<unsigned>(DisplayHeight(display, screen))};
}

} // namespace zorvik
