// SPDX-License-Identifier: MIT
#include "support/whole_show.h"

#include "platform/startup.h"
#include "scene/construction.h"
#include "show/frame.h"

namespace zorvik::testing {

// Plays the show frame by frame for tests: SetUp builds and prepares the timeline, and each frame
// call advances the clock, steps the timeline and then draws.
void WholeShowTest::SetUp() {
    NullSceneTest::SetUp();
    createQuadBuffer();
    timeline = std::make_unique<Timeline>(
        smgr, buildScene(smgr, nullDevice->getVideoDriver(), nullDevice->getGUIEnvironment()));
    timeline->prepare();
    nullDevice->getTimer()->stop();
}

void WholeShowTest::TearDown() {
    // Released first, as it was built on the base fixture's scene manager.
    timeline.reset();
    NullSceneTest::TearDown();
}

RowsRun WholeShowTest::frame(int position) {
    frameClock.advance(position);
    nullDevice->getTimer()->setTime(static_cast<irr::u32>(frameClock.clock));
    const RowsRun run = timeline->step(frameClock.clock, frameClock.delta);
    drawFrame(smgr, frameClock.clock);
    return run;
}

} // namespace zorvik::testing
