// SPDX-License-Identifier: MIT
#include "timeline/timeline.h"

#include "timeline/shards.h"
#include "timeline/show_state.h"

namespace zorvik {

Timeline::Timeline(irr::scene::ISceneManager* smgr, const SceneObjects& scene, ShowState& show) {
    ctx.smgr = smgr;
    ctx.show = &show;
    ctx.scene = scene;
    show.growth.ballMesh = scene.ballMesh;
}

Timeline::~Timeline() {
    if (ctx.shards.mesh)
        ctx.shards.mesh->drop();
    // A show that ends before the gallery walk never hands the room to the scene.
    if (ctx.scene.roomNode)
        ctx.scene.roomNode->drop();
}

void Timeline::prepare() {
    ctx.shards.mesh = makeShardMesh(ctx.smgr, ctx.scene.sphereMesh);
}

RowsRun Timeline::step(int clock, int frameDelta) {
    ctx.clock = clock;
    ctx.frameDelta = frameDelta;
    return runSchedule(ctx, counter);
}

} // namespace zorvik
