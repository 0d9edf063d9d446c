// SPDX-License-Identifier: MIT
#pragma once

#include "scene/scene_objects.h"
#include "timeline/cue_context.h"
#include "timeline/schedule.h"

#include <irrlicht.h>

namespace zorvik {

struct ShowState;

// The cue timeline: takes over the scene objects and applies, once per frame, what the music clock has
// made due to them and to the run's show state, which must outlive it. Construct it after scene
// construction, prepare() it before the player is built, step() it on every frame.
class Timeline {
  public:
    Timeline(irr::scene::ISceneManager* smgr, const SceneObjects& scene, ShowState& show);
    ~Timeline();
    Timeline(const Timeline&) = delete;
    Timeline& operator=(const Timeline&) = delete;

    // Once, after scene construction and before the player is built (makes the shard mesh).
    void prepare();

    // Once per frame, with the frame's music clock and frame delta (ms). Tells which rows acted.
    RowsRun step(int clock, int frameDelta);

    int cueCounter() const { return counter; }

    // The handles as the cues have left them: the scene objects and the timeline's own nodes.
    const CueContext& state() const { return ctx; }

    // The run's show state the cues work on.
    ShowState& showState() const { return *ctx.show; }

  private:
    CueContext ctx;
    int counter = 0;
};

} // namespace zorvik
