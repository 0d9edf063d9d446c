// SPDX-License-Identifier: MIT
#include "timeline/timeline.h"

#include "timeline/shards.h"

namespace zorvik {

Timeline::Timeline(irr::scene::ISceneManager* smgr, const SceneObjects& scene) {
    ctx.smgr = smgr;
    ctx.scene = scene;
}

Timeline::~Timeline() {
    if (ctx.shards.mesh)
        ctx.shards.mesh->drop();
    // A show that ends before the gallery walk never hands the room to the scene.
    if (ctx.scene.roomNode)
        ctx.scene.roomNode->drop();
}

void Timeline::prepare() {
    ctx.shards.mesh = makeShardMesh(ctx.smgr);
}

RowsRun Timeline::step(int clock, int frameDelta) {
    ctx.clock = clock;
    ctx.frameDelta = frameDelta;
    return runSchedule(ctx, counter);
}

} // namespace zorvik
