// SPDX-License-Identifier: MIT
#include "platform/device_setup.h"

#include "platform/device_parameters.h"
#include "platform/globals.h"

#include <windows.h>

#include <csignal>
#include <cstdio>
#include <initializer_list>

namespace zorvik {
namespace {

// The icon group the executable carries for Explorer (cmake/windows/zorvik.rc).
constexpr WORD iconResource = 1;

// WM_DPICHANGED, where the SDK headers predate it.
constexpr UINT dpiChanged = 0x02E0;

// The device createDemoDevice made, and how.
irr::IrrlichtDevice* demoDevice = nullptr;
bool demoFullScreen = true;
HWND demoWindow = nullptr;
WNDPROC engineWindowProc = nullptr;

// True once the full-screen window follows changes of the monitor.
bool followingMonitor = false;

HWND windowOf(irr::IrrlichtDevice* engine) {
    return static_cast<HWND>(engine->getVideoDriver()->getExposedVideoData().OpenGLWin32.HWnd);
}

// The primary monitor in physical pixels (the executable's manifest declares per-monitor DPI awareness,
// so nothing is scaled behind the show's back).
RECT primaryMonitor() {
    MONITORINFO info = {};
    info.cbSize = sizeof info;
    const HMONITOR monitor = MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
    if (monitor && GetMonitorInfoW(monitor, &info))
        return info.rcMonitor;
    return RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

// A borderless window over the whole primary monitor at its own resolution: no display mode is switched, so
// Alt+Tab and a second monitor stay usable and nothing is put back at the end. The engine sees the new size
// through WM_SIZE and the picture follows from the next frame.
void coverPrimaryMonitor(HWND window) {
    const RECT area = primaryMonitor();
    SetWindowLongPtrW(window, GWL_STYLE, WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS);
    SetWindowPos(window, HWND_TOP, area.left, area.top, area.right - area.left, area.bottom - area.top,
                 SWP_FRAMECHANGED | SWP_SHOWWINDOW);
}

[[noreturn]] void leaveWith(UINT status) {
    // A reader that has gone makes this fail, which changes nothing.
    std::fflush(stdout);
    std::fflush(stderr);
    ExitProcess(status);
}

// What the engine's window procedure does not: following the monitor, and the end of the session.
LRESULT CALLBACK demoWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_DISPLAYCHANGE:
    case dpiChanged:
        if (followingMonitor && window == demoWindow) {
            coverPrimaryMonitor(window);
            return 0;
        }
        break;
    case WM_ENDSESSION:
        // The system ends the process once this returns; the show ends first, as for a console's close.
        if (wParam)
            leaveBySignal(SIGTERM);
        return 0;
    default:
        break;
    }
    return CallWindowProcW(engineWindowProc, window, message, wParam, lParam);
}

// The icon Explorer shows, on the window too: the title bar, the task bar and Alt+Tab.
void setWindowIcon(HWND window) {
    const HINSTANCE module = GetModuleHandleW(nullptr);
    struct Size {
        WPARAM which;
        int width;
        int height;
    };
    for (const Size& size :
         {Size{ICON_BIG, GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON)},
          Size{ICON_SMALL, GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON)}}) {
        const HANDLE icon = LoadImageW(module, MAKEINTRESOURCEW(iconResource), IMAGE_ICON, size.width,
                                       size.height, LR_DEFAULTCOLOR);
        if (icon)
            SendMessageW(window, WM_SETICON, size.which, reinterpret_cast<LPARAM>(icon));
    }
}

} // namespace

irr::core::dimension2d<irr::u32> desktopSize() {
    const RECT area = primaryMonitor();
    if (area.right <= area.left || area.bottom <= area.top)
        return {0, 0};
    return {static_cast<irr::u32>(area.right - area.left), static_cast<irr::u32>(area.bottom - area.top)};
}

irr::IrrlichtDevice* createFullScreenDemoDevice() {
    return createDemoDevice(desktopSize());
}

irr::IrrlichtDevice* createDemoDevice(irr::core::dimension2d<irr::u32> size, bool fullScreen) {
    if (size.Width == 0 || size.Height == 0)
        return nullptr;
    // The engine's own full screen switches the display mode, and minimises the show when it loses the
    // focus: the show asks for a window and covers the monitor with it (startSettlingDemoWindow).
    const irr::SIrrlichtCreationParameters params = demoDeviceParameters(size, false);
    irr::IrrlichtDevice* created = withEngineLogOnStderr([&] { return irr::createDeviceEx(params); });
    if (!created)
        return nullptr;
    demoDevice = created;
    demoFullScreen = fullScreen;
    demoWindow = windowOf(created);
    if (demoWindow) {
        setWindowIcon(demoWindow);
        engineWindowProc = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(demoWindow, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(demoWindowProc)));
    }
    return created;
}

void startSettlingDemoWindow(irr::IrrlichtDevice* created) {
    // Making the window resizable gave it a frame again; the full-screen window loses it before the first
    // frame is drawn.
    if (created && created == demoDevice && demoFullScreen && demoWindow) {
        coverPrimaryMonitor(demoWindow);
        SetForegroundWindow(demoWindow);
    }
}

void finishSettlingDemoWindow() {
    if (demoDevice && demoDevice == device && demoFullScreen && demoWindow)
        followingMonitor = true;
}

void leaveAtOnce(int status) {
    leaveWith(static_cast<UINT>(status));
}

void leaveBySignal(int) {
    // What Windows gives a console program ended by Ctrl+C, its console's close or the end of the session.
    leaveWith(static_cast<UINT>(STATUS_CONTROL_C_EXIT));
}

} // namespace zorvik
