#include "timeline/timeline.h"

namespace zorvik {

// Placeholder until the cue schedule lands: nothing is scheduled.
Timeline::Timeline(irr::scene::ISceneManager* smgr, const SceneObjects& scene) : smgr(smgr), scene(scene) {}

void Timeline::prepare() {}

void Timeline::step(int, int) {}

} // namespace zorvik
