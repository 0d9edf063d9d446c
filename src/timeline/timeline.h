#pragma once

#include "scene/scene_objects.h"

#include <irrlicht.h>

namespace zorvik {

// The cue timeline: takes over the scene objects and applies, once per frame, what the music clock has
// made due.
class Timeline {
  public:
    Timeline(irr::scene::ISceneManager* smgr, const SceneObjects& scene);

    // Once, after scene construction and before the player is built (makes the shard mesh).
    void prepare();

    // Once per frame, with the frame's music clock and frame delta (ms).
    void step(int clock, int frameDelta);

    int cueCounter() const { return counter; }

  private:
    irr::scene::ISceneManager* smgr;
    SceneObjects scene;
    int counter = 0;
};

} // namespace zorvik
