// SPDX-License-Identifier: MIT
#include "scene/warm_up.h"

namespace zorvik {
namespace {

// One triangle over the whole of the viewport, for the nodes that draw no mesh of their own we could reach
// (sky dome, lettering): their materials are what counts, and they all draw plain vertices like these.
const irr::video::S3DVertex cover[3] = {
    {-1.0f, -1.0f, 0.5f, 0.0f, 0.0f, -1.0f, irr::video::SColor(255, 255, 255, 255), 0.0f, 1.0f},
    {3.0f, -1.0f, 0.5f, 0.0f, 0.0f, -1.0f, irr::video::SColor(255, 255, 255, 255), 2.0f, 1.0f},
    {-1.0f, 3.0f, 0.5f, 0.0f, 0.0f, -1.0f, irr::video::SColor(255, 255, 255, 255), 0.0f, -1.0f},
};
// Under identity transforms the triangle's long edge runs along x + y = 2 and just touches the
// corner (1, 1), so the square from -1 to 1 is covered.
const irr::u16 coverIndices[3] = {0, 1, 2};

// The node's type tag decides the cast. Null means a node whose mesh is not reached here, and
// drawWith then falls back on the covering triangle.
const irr::scene::IMesh* meshOf(irr::scene::ISceneNode* node) {
    switch (node->getType()) {
    case irr::scene::ESNT_MESH:
        return static_cast<irr::scene::IMeshSceneNode*>(node)->getMesh();
    case irr::scene::ESNT_ANIMATED_MESH:
        // Frame 0 stands for the whole animation.
        return static_cast<irr::scene::IAnimatedMeshSceneNode*>(node)->getMesh()->getMesh(0);
    default:
        return nullptr;
    }
}

void drawWith(irr::video::IVideoDriver* driver, const irr::video::SMaterial& material,
              const irr::scene::IMeshBuffer* buffer) {
    driver->setMaterial(material);
    if (buffer)
        driver->drawMeshBuffer(buffer);
    else
        driver->drawIndexedTriangleList(cover, 3, coverIndices, 1);
}

// Goes down the tree itself, without asking whether a node is visible or attached to the scene, so
// hidden lines and detached groups are warmed up too.
void warmUpNode(irr::video::IVideoDriver* driver, irr::scene::ISceneNode* node) {
    const irr::scene::IMesh* mesh = meshOf(node);
    for (irr::u32 i = 0; i < node->getMaterialCount(); ++i) {
        // Material i is paired with mesh buffer i; a material beyond the last buffer is drawn on
        // the covering triangle.
        const irr::scene::IMeshBuffer* buffer =
            mesh && i < mesh->getMeshBufferCount() ? mesh->getMeshBuffer(i) : nullptr;
        // A copy, so that switching the lighting off below leaves the node's own material as it
        // was.
        irr::video::SMaterial material = node->getMaterial(i);
        drawWith(driver, material, buffer);
        // A material that is already unlit needs no second draw.
        if (material.Lighting) {
            material.Lighting = false;
            drawWith(driver, material, buffer);
        }
    }
    for (irr::scene::ISceneNode* child : node->getChildren())
        warmUpNode(driver, child);
}

} // namespace

void warmUpRenderer(irr::video::IVideoDriver* driver, irr::scene::ISceneNode* const* roots, int rootCount) {
    const irr::core::rect<irr::s32> viewport = driver->getViewPort();
    const irr::video::E_TRANSFORMATION_STATE transforms[] = {irr::video::ETS_PROJECTION, irr::video::ETS_VIEW,
                                                             irr::video::ETS_WORLD};
    // Each saved matrix sits at the index of its state in transforms, which the restoring loop
    // relies on.
    irr::core::matrix4 kept[3];
    for (int t = 0; t < 3; ++t) {
        kept[t] = driver->getTransform(transforms[t]);
        driver->setTransform(transforms[t], irr::core::IdentityMatrix);
    }
    // With identity transforms and a viewport of one pixel, even a large mesh costs hardly any
    // filling.
    driver->setViewPort(irr::core::rect<irr::s32>(0, 0, 1, 1));
    for (int r = 0; r < rootCount; ++r) {
        // Null roots are skipped, so the caller can pass its list without filtering it.
        if (roots[r])
            warmUpNode(driver, roots[r]);
    }
    driver->setViewPort(viewport);
    for (int t = 0; t < 3; ++t)
        driver->setTransform(transforms[t], kept[t]);
}

} // namespace zorvik
