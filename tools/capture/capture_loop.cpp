// SPDX-License-Identifier: MIT
#include "capture_loop.h"

#include "offline_show.h"
#include "progress.h"

#include "platform/ending_signals.h"

#include <cstdio>

namespace zorvik {

// Runs the plan through draw, read-back and sink, checking for a caught signal before each draw,
// so a stop takes effect between frames. Progress counts a frame only once its sink has succeeded,
// and is finished on errors too.
std::string replayFrames(OfflineShow& show, const std::vector<PlannedFrame>& plan, Picture& picture,
                         const FrameSink& sink, Progress& progress) {
    std::string error;
    for (const PlannedFrame& frame : plan) {
        const bool wanted = readByAnOutput(frame);
        if (const int signal = caughtSignal()) {
            error = "stopped by signal " + std::to_string(signal);
            break;
        }
        if (!show.draw(frame.clock, wanted ? &picture : nullptr)) {
            error = "the capture window was closed";
            break;
        }
        if (wanted) {
            error = sink(frame, picture);
            if (!error.empty())
                break;
        }
        progress.update(wanted);
    }
    progress.finish();
    return error;
}

std::string stillPath(const std::string& folder, int moment) {
    char name[32];
    // Moment 1500 gives still-001500.png, so names sort by time up to 999999 ms.
    std::snprintf(name, sizeof name, "still-%06d.png", moment);
    return folder + "/" + name;
}

} // namespace zorvik
