// SPDX-License-Identifier: MIT
#pragma once

// The show in a window of its own, built as the demo builds it and drawn frame by frame on a music clock
// given from outside instead of the player's. The engine timer follows the same clock, so the engine's
// animators turn exactly as far on every run.

#include "core/frame_clock.h"
#include "picture.h"
#include "show/frame.h"

#include <memory>
#include <string>
#include <vector>

namespace zorvik {

class Timeline;
struct ShowState;

// What becomes of the pixels of frames nobody reads: a capture leaves them out, a benchmark draws them.
enum class UnreadFrames { skipPixels, drawInFull };

// Where the frames are drawn, and how large.
struct Canvas {
    int width = 0; // the picture
    int height = 0;
    int supersample = 1; // drawn at this many times the width and the height, filtered down
    // In a render-target texture beside a small window, so that the picture may be larger than the X screen;
    // false: in a window of the picture's size, whose pixels are shown (the benchmark's way).
    bool offScreen = true;
};

class OfflineShow {
  public:
    // Opens a window on the X display, the render target of the canvas where it is off screen, and builds the
    // scene. Null, with the reason in error, when no OpenGL window can be made or the canvas is larger than
    // this OpenGL draws. One show per process: it owns the demo's global data.
    static std::unique_ptr<OfflineShow> open(const Canvas& canvas, UnreadFrames unreadFrames,
                                             std::string& error);
    ~OfflineShow();
    OfflineShow(const OfflineShow&) = delete;
    OfflineShow& operator=(const OfflineShow&) = delete;

    // Draws the frame at this music clock through the demo's own frame code. With picture, the finished
    // frame is read into it (it must have the canvas's picture size); with laps, the time of the show's own
    // code is taken. False when the window has been closed.
    bool draw(int clock, Picture* picture = nullptr, FrameLaps* laps = nullptr);

    // The show again from its start, as the demo's --loop starts its next round; the clocks start again
    // from 0.
    void nextRound();

  private:
    OfflineShow() = default;

    void readPicture(Picture& picture);

    std::unique_ptr<ShowState> state; // outlives the timeline
    std::unique_ptr<Timeline> timeline;
    FrameClock frameClock;
    UnreadFrames unreadFrames = UnreadFrames::skipPixels;
    Canvas canvas;
    irr::video::ITexture* target = nullptr; // off screen: the render target
    std::vector<unsigned char> samples;     // supersampled: the frame as drawn, before it is filtered down
};

} // namespace zorvik
