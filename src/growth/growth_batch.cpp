// SPDX-License-Identifier: MIT
#include "growth/growth_batch.h"

#include "growth/growth_state.h"

namespace zorvik {
namespace {

// The vertices that 16-bit indices can reach.
constexpr irr::u32 indexRange = 0x10000;

// The two triangles of a face over four corners, and those of the reversed face over the same four corners:
// what indices 0, 1, 2, 2, 3, 0 give with the corners in the order 3, 2, 1, 0.
const irr::u16 frontFace[6] = {0, 1, 2, 2, 3, 0};
const irr::u16 backFace[6] = {3, 2, 1, 1, 0, 3};

// A batch that cannot index vertexCount more vertices is drawn and emptied, so no pass is limited in size.
void makeRoom(GrowthState& growth, irr::video::IVideoDriver* videoDriver, irr::u32 vertexCount) {
    if (growth.quadBuffer->Vertices.size() + vertexCount <= indexRange)
        return;
    drawGrowthBatch(growth, videoDriver);
    clearGrowthBatch(growth);
}

void addIndices(irr::scene::SMeshBuffer* quadBuffer, const irr::u16* indices, irr::u32 count,
                irr::u32 firstVertex) {
    for (irr::u32 i = 0; i < count; ++i)
        quadBuffer->Indices.push_back(static_cast<irr::u16>(firstVertex + indices[i]));
}

} // namespace

irr::video::SColor growthColor(bool lead) {
    const irr::u32 gb = lead ? 255 : 0;
    return irr::video::SColor(100, 255, gb, gb);
}

void clearGrowthBatch(GrowthState& growth) {
    irr::scene::SMeshBuffer* quadBuffer = growth.quadBuffer;
    // Only the counts go back to zero: the arrays keep their storage.
    quadBuffer->Vertices.set_used(0);
    quadBuffer->Indices.set_used(0);
}

void batchQuad(GrowthState& growth, irr::video::IVideoDriver* videoDriver, const QuadCorners& corners,
               const irr::core::vector3df& normal, irr::video::SColor color, bool twoSided) {
    makeRoom(growth, videoDriver, 4);
    irr::scene::SMeshBuffer* quadBuffer = growth.quadBuffer;
    const irr::u32 firstVertex = quadBuffer->Vertices.size();
    for (const irr::core::vector3df& corner : corners.p)
        quadBuffer->Vertices.push_back(
            irr::video::S3DVertex(corner, normal, color, irr::core::vector2df(corner.X, corner.Y)));
    // The back face differs from the front only in its winding, so the two share their vertices.
    addIndices(quadBuffer, frontFace, 6, firstVertex);
    if (twoSided)
        addIndices(quadBuffer, backFace, 6, firstVertex);
}

void batchBall(GrowthState& growth, irr::video::IVideoDriver* videoDriver, const irr::core::vector3df& at,
               irr::f32 scale) {
    // The engine's sphere mesh has standard vertices and 16-bit indices.
    const irr::scene::IMeshBuffer* ball = growth.ballMesh->getMesh(0, 255, -1, -1)->getMeshBuffer(0);
    const irr::u32 vertexCount = ball->getVertexCount();
    makeRoom(growth, videoDriver, vertexCount);
    irr::scene::SMeshBuffer* quadBuffer = growth.quadBuffer;
    const irr::u32 firstVertex = quadBuffer->Vertices.size();
    const auto* vertices = static_cast<const irr::video::S3DVertex*>(ball->getVertices());
    for (irr::u32 i = 0; i < vertexCount; ++i) {
        irr::video::S3DVertex vertex = vertices[i];
        // Scaled about the mesh's centre, then moved: the placement a world transform would give it. The
        // normals stay as they are; the material is unlit.
        vertex.Pos = vertex.Pos * scale + at;
        quadBuffer->Vertices.push_back(vertex);
    }
    addIndices(quadBuffer, ball->getIndices(), ball->getIndexCount(), firstVertex);
}

void drawGrowthBatch(GrowthState& growth, irr::video::IVideoDriver* videoDriver) {
    irr::scene::SMeshBuffer* quadBuffer = growth.quadBuffer;
    if (quadBuffer->Indices.empty())
        return;
    videoDriver->setTransform(irr::video::ETS_WORLD, irr::core::IdentityMatrix);
    videoDriver->drawMeshBuffer(quadBuffer);
}

} // namespace zorvik
