// SPDX-License-Identifier: MIT
#pragma once

#include <optional>

// Xlib's connection type, without Xlib's macros (None, Bool, Status ...) in every file that includes this.
typedef struct _XDisplay Display;

namespace zorvik {

// One monitor's part of the X screen, in root-window pixels.
struct MonitorArea {
    int x = 0;
    int y = 0;
    unsigned width = 0;
    unsigned height = 0;

    bool operator==(const MonitorArea& other) const {
        return x == other.x && y == other.y && width == other.width && height == other.height;
    }
};

// The monitor the show is for: the primary RandR monitor, or the first one when none is primary; Xinerama's
// first head where the server has no RandR monitors. Empty when the server reports neither.
std::optional<MonitorArea> showMonitor(Display* display);

// That monitor, or the whole screen where the server reports no monitor.
MonitorArea showArea(Display* display);

} // namespace zorvik
