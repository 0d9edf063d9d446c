// SPDX-License-Identifier: MIT
#include "timeline/shards.h"

#include "platform/demo_random.h"
#include "timeline/show_state.h"

namespace zorvik {

using irr::core::vector3df;

// Makes a sphere whose triangles share no vertices, puts it in the lit sphere's place and moves
// its vertices about in the mesh buffer. makeShardMesh has to run first, since shatterSphere
// builds its node from the mesh kept in the shard state. shatterSphere then records the buffer,
// the rest positions and one direction per triangle there. The per-frame functions work from that
// record, so they may run only between shatterSphere and the removal of the node.
irr::scene::IMesh* makeShardMesh(irr::scene::ISceneManager* smgr, irr::scene::IAnimatedMesh* sphereMesh) {
    irr::scene::IMeshManipulator* manipulator = smgr->getMeshManipulator();
    return manipulator->createMeshUniquePrimitives(sphereMesh->getMesh(0, 255, -1, -1));
}

void shatterSphere(CueContext& ctx) {
    irr::scene::ISceneManager* smgr = ctx.smgr;
    irr::scene::IAnimatedMeshSceneNode* lit = ctx.scene.litSphere;
    ShardState& shards = ctx.shards;

    irr::scene::IMeshSceneNode* node =
        smgr->addMeshSceneNode(shards.mesh, smgr->getRootSceneNode(), -1, vector3df(0.0f, 0.0f, 0.0f),
                               vector3df(0.0f, 0.0f, 0.0f), vector3df(1.0f, 1.0f, 1.0f), false);
    node->setPosition(lit->getPosition());
    node->setRotation(lit->getRotation());
    const irr::video::SMaterial& look = lit->getMaterial(0);
    node->setMaterialTexture(0, look.getTexture(0));
    node->setMaterialTexture(1, look.getTexture(1));
    node->setMaterialType(look.MaterialType);
    node->setMaterialFlag(irr::video::EMF_LIGHTING, false);
    // Moved out of the way and not removed, because followSphereTurn still reads its rotation on
    // later frames.
    lit->setPosition(vector3df(5000.0f, 0.0f, 5000.0f));

    // The node draws straight from the shard mesh's own buffer, so the pieces are moved there.
    shards.node = node;
    shards.buffer = node->getMesh()->getMeshBuffer(0);
    shards.vertices = static_cast<irr::video::S3DVertex*>(shards.buffer->getVertices());
    shards.vertexCount = shards.buffer->getVertexCount();

    // Strokes are worked out from these saved positions, not from the last frame's, so rounding
    // errors do not build up while the buffer is rewritten.
    shards.rest.resize(shards.vertexCount);
    for (irr::u32 i = 0; i < shards.vertexCount; ++i)
        shards.rest[i] = shards.vertices[i].Pos;

    // Three draws per triangle in the order z, y, x: later draws of the run depend on this order.
    shards.directions.assign(shards.vertexCount / 3, vector3df(0.0f, 0.0f, 0.0f));
    DemoRandom& random = ctx.show->random;
    for (vector3df& direction : shards.directions) {
        direction.Z = shardDirectionComponent(random.next());
        direction.Y = shardDirectionComponent(random.next());
        direction.X = shardDirectionComponent(random.next());
    }

    node->addAnimator(ctx.scene.rotationAnimator);
}

void followSphereTurn(CueContext& ctx) {
    ctx.shards.node->setRotation(ctx.scene.litSphere->getRotation());
}

// Each run of three vertices is one triangle, so i / 3 picks its direction: vertices 3, 4 and 5
// all use direction 1.
void rewriteShards(CueContext& ctx, ShardStroke stroke) {
    ShardState& shards = ctx.shards;
    for (irr::u32 i = 0; i < shards.vertexCount; ++i)
        shards.vertices[i].Pos = shardPosition(shards.rest[i], shards.directions[i / 3], ctx.clock, stroke);
    shards.buffer->setDirty(irr::scene::EBT_VERTEX);
}

// Copies the saved positions back unchanged, so no remainder of the stroke before stays visible.
void holdShardsAtRest(CueContext& ctx) {
    ShardState& shards = ctx.shards;
    for (irr::u32 i = 0; i < shards.vertexCount; ++i)
        shards.vertices[i].Pos = shards.rest[i];
    shards.buffer->setDirty(irr::scene::EBT_VERTEX);
}

} // namespace zorvik
