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

namespace zorvik {

class Timeline;
struct ShowState;

// What becomes of the pixels of frames nobody reads: a capture leaves them out, a benchmark draws them.
enum class UnreadFrames { skipPixels, drawInFull };

class OfflineShow {
  public:
    // Opens a window of that size on the X display and builds the scene. Null, with the reason in error,
    // when no OpenGL window can be made. One show per process: it owns the demo's global data.
    static std::unique_ptr<OfflineShow> open(int width, int height, UnreadFrames unreadFrames,
                                             std::string& error);
    ~OfflineShow();
    OfflineShow(const OfflineShow&) = delete;
    OfflineShow& operator=(const OfflineShow&) = delete;

    // Draws the frame at this music clock through the demo's own frame code. With picture, the finished
    // frame is read from the back buffer into it (it must have the window's size); with laps, the time of
    // the show's own code is taken. False when the window has been closed.
    bool draw(int clock, Picture* picture = nullptr, FrameLaps* laps = nullptr);

    // The show again from its start, as the demo's --loop starts its next round; the clocks start again
    // from 0.
    void nextRound();

  private:
    OfflineShow() = default;

    std::unique_ptr<ShowState> state; // outlives the timeline
    std::unique_ptr<Timeline> timeline;
    FrameClock frameClock;
    UnreadFrames unreadFrames = UnreadFrames::skipPixels;
};

} // namespace zorvik
