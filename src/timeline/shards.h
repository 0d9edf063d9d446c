// SPDX-License-Identifier: MIT
#pragma once

// The shattering sphere: a copy of the sphere in which every triangle has vertices of its own, so that the
// triangles can fly apart along their own directions and come back, rewritten in place on every frame.

#include "core/motion.h"
#include "timeline/cue_context.h"

namespace zorvik {

// Made once before the music starts, from frame 0 of the sphere mesh; the caller owns the returned
// reference.
irr::scene::IMesh* makeShardMesh(irr::scene::ISceneManager* smgr, irr::scene::IAnimatedMesh* sphereMesh);

void shatterSphere(CueContext& ctx);    // the shards' start: the shard sphere takes the lit sphere's place
void followSphereTurn(CueContext& ctx); // through the shards
void holdShardsAtRest(CueContext& ctx); // the third shatter bar to the fourth

// Moves every piece by one stroke and marks the buffer changed so the frame shows the new positions.
void rewriteShards(CueContext& ctx, ShardStroke stroke);

// The stroke windows of the schedule, one instance per stroke.
template <int offsetBars, int sign, int divisor> void moveShards(CueContext& ctx) {
    rewriteShards(ctx, ShardStroke{offsetBars, sign, divisor});
}

} // namespace zorvik
