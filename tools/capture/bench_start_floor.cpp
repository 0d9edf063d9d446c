// SPDX-License-Identifier: MIT
#include "bench_start_floor.h"

#include "platform/player/monotonic.h"

#include <GL/gl.h>
#include <GL/glx.h>
#include <X11/Xlib.h>

namespace zorvik {
namespace {

// Opens a bare window of the screen's size through Xlib and GLX, shows one cleared frame and times
// the steps from the moment the process was spawned. The row goes to the report and the total in
// ms is returned. Without a display or a fitting visual the row gives the reason and the result is
// negative.
double msBetween(std::int64_t from, std::int64_t to) {
    return static_cast<double>(to - from) / 1e6;
}

} // namespace

double measureStartFloor(std::int64_t spawnedAt, std::FILE* report) {
    const std::int64_t entered = monotonicNs();
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(report, "| floor: no X display | | | | | | | |\n");
        return -1;
    }
    const int screen = DefaultScreen(display);
    const auto width = static_cast<unsigned>(DisplayWidth(display, screen));
    const auto height = static_cast<unsigned>(DisplayHeight(display, screen));
    // A flag stands alone, a size is followed by its minimum in bits, and None ends the list.
    int attributes[] = {GLX_RGBA, GLX_DOUBLEBUFFER, GLX_RED_SIZE, 8,   GLX_GREEN_SIZE, 8, GLX_BLUE_SIZE,
                        8,        GLX_DEPTH_SIZE,   24,           None};
    XVisualInfo* visual = glXChooseVisual(display, screen, attributes);
    if (!visual) {
        std::fprintf(report, "| floor: no double-buffered RGBA visual with depth | | | | | | | |\n");
        XCloseDisplay(display);
        return -1;
    }
    const Window root = RootWindow(display, visual->screen);
    XSetWindowAttributes windowAttributes{};
    // The chosen visual may differ from the root window's, so the window needs a colormap made for
    // it.
    windowAttributes.colormap = XCreateColormap(display, root, visual->visual, AllocNone);
    const Window window = XCreateWindow(display, root, 0, 0, width, height, 0, visual->depth, InputOutput,
                                        visual->visual, CWColormap, &windowAttributes);
    XMapWindow(display, window);
    GLXContext context = glXCreateContext(display, visual, nullptr, True);
    glXMakeCurrent(display, window, context);
    const std::int64_t windowReady = monotonicNs();

    glViewport(0, 0, static_cast<GLsizei>(width), static_cast<GLsizei>(height));
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glXSwapBuffers(display, window);
    glFinish();
    const std::int64_t firstFrame = monotonicNs();

    // The two empty cells are the scene and music columns of runBench's table, which the floor has
    // no times for.
    std::fprintf(report, "| floor: window, GL, one cleared frame | %ux%u | %.0f | %.0f | %.0f | | | %.0f |\n",
                 width, height, msBetween(spawnedAt, firstFrame), msBetween(spawnedAt, entered),
                 msBetween(entered, windowReady), msBetween(windowReady, firstFrame));
    // The context is released before it is destroyed, and the display closes last because the
    // other calls need it.
    glXMakeCurrent(display, None, nullptr);
    glXDestroyContext(display, context);
    XDestroyWindow(display, window);
    XFree(visual);
    XCloseDisplay(display);
    return msBetween(spawnedAt, firstFrame);
}

} // namespace zorvik
