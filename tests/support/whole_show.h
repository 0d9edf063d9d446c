// SPDX-License-Identifier: MIT
#pragma once

#include "core/frame_clock.h"
#include "support/scene_resources.h"
#include "timeline/timeline.h"

#include <memory>

namespace zorvik::testing {

// The embedded track's length from its 7345 frames of 1152 samples at 44.1 kHz; the show ends on the first
// frame whose position is at or past the end margin before it, without drawing that frame.
constexpr int trackLengthMs = static_cast<int>(7345LL * 1152 * 1000 / 44100);
constexpr int showEnd = trackLengthMs - static_cast<int>(endMargin);

// The show as the frame loop plays it, on a NULL device with the stand-in pictures: scene construction, the
// prepared timeline, and every frame clamped, stepped and drawn (growth and flock included) on whatever
// positions a test reports. The engine timer follows the clock.
class WholeShowTest : public NullSceneTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    // One frame at this reported position; tells which rows of the schedule acted.
    RowsRun frame(int position);

    std::unique_ptr<Timeline> timeline;
    FrameClock frameClock;
};

} // namespace zorvik::testing
