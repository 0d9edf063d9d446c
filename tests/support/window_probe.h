#pragma once

#include <string>

namespace zorvik::testing {

// The share (0 to 1) of a window's pixels that are not black, read back from the X server on display;
// -1 when the window cannot be read.
double litShare(const std::string& display, const std::string& window);

// Asks the window to close the way a window manager's close button does (WM_DELETE_WINDOW).
bool requestClose(const std::string& display, const std::string& window);

} // namespace zorvik::testing
