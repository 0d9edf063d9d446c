// SPDX-License-Identifier: MIT
#pragma once

// The frame loop of a capture: the planned frames drawn one after another, the pictures of those an output
// needs handed on.

#include "frame_plan.h"
#include "picture.h"

#include <functional>
#include <string>
#include <vector>

namespace zorvik {

class OfflineShow;
class Progress;

// Takes the picture of a frame marked for an output; returns an error text, empty when it was used.
using FrameSink = std::function<std::string(const PlannedFrame& frame, const Picture& picture)>;

// Draws every frame of the plan in order on a show whose window has the picture's size. Only the frames
// marked for an output are read back (reading costs as much as a small frame) and given to sink. Stops
// at the first error: the sink's, the window closed, or a signal asking to stop.
std::string replayFrames(OfflineShow& show, const std::vector<PlannedFrame>& plan, Picture& picture,
                         const FrameSink& sink, Progress& progress);

// The file of the still of that moment in folder: still-MS.png, MS with at least six digits.
std::string stillPath(const std::string& folder, int moment);

} // namespace zorvik
