// SPDX-License-Identifier: MIT
// Textured panels: unique mesh names, material, shape and texture repeat, parent.

#include "platform/globals.h"
#include "scene/panel.h"
#include "support/null_device.h"

#include <gtest/gtest.h>

#include <string>

using namespace zorvik;
using zorvik::testing::NullDeviceTest;

namespace {

class Panel : public NullDeviceTest {
  protected:
    // The base SetUp has to come first, because the texture is made with the driver it gets ready.
    void SetUp() override {
        NullDeviceTest::SetUp();
        texture = driver->addTexture(irr::core::dimension2d<irr::u32>(4, 4), "panel-picture");
    }

    // Looks the name up in the mesh cache by the node's mesh, so it is the name the mesh was
    // registered under and not the name of the scene node.
    std::string meshName(irr::scene::IAnimatedMeshSceneNode* node) const {
        return smgr->getMeshCache()->getMeshName(node->getMesh()).getPath().c_str();
    }

    irr::video::ITexture* texture = nullptr;
};

} // namespace

TEST_F(Panel, EveryPanelGetsAMeshOfItsOwnNamedByTheCounter) {
    irr::scene::IAnimatedMeshSceneNode* nodes[10];
    // Each call takes the counter's current value for the name and then moves it on by one: the
    // first panel gets 40, the tenth gets 49, and 50 is left for the next.
    for (auto& node : nodes)
        node = addTexturedPanel(texture, {3.0f, 5.0f}, smgr, 1, 1, nullptr, showState.panelCounter);

    EXPECT_EQ(meshName(nodes[0]), "test40");
    EXPECT_EQ(meshName(nodes[1]), "test41");
    EXPECT_EQ(meshName(nodes[9]), "test49");
    EXPECT_EQ(showState.panelCounter, 50);
    // Same texture, size and repeat, still two meshes: changing one panel's material leaves the other alone.
    EXPECT_NE(nodes[0]->getMesh(), nodes[1]->getMesh());
    nodes[0]->setMaterialTexture(0, nullptr);
    EXPECT_EQ(nodes[1]->getMaterial(0).getTexture(0), texture);
}

TEST_F(Panel, IsAFlatUnlitTileCentredOnItsNodeWithTheTextureRepeated) {
    // Width and height differ in each case, and the first two also have unequal repeats, so a
    // mix-up of the two axes shows.
    struct Case {
        irr::f32 width, height;
        int repeatX, repeatY;
    } cases[] = {{100.0f, 10.0f, 10, 1}, {100.0f, 20.0f, 10, 2}, {6.0f, 8.0f, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << " x " << c.height);
        irr::scene::IAnimatedMeshSceneNode* node = addTexturedPanel(
            texture, {c.width, c.height}, smgr, c.repeatX, c.repeatY, nullptr, showState.panelCounter);
        ASSERT_NE(node, nullptr);

        const irr::scene::IMeshBuffer* buffer = node->getMesh()->getMesh(0)->getMeshBuffer(0);
        const irr::core::aabbox3df& box = buffer->getBoundingBox();
        // Width runs along x and height along z, both centred on zero: the 100 x 10 panel reaches
        // from -50 to 50 and from -5 to 5, with no thickness in y.
        EXPECT_FLOAT_EQ(box.MinEdge.X, -c.width / 2);
        EXPECT_FLOAT_EQ(box.MaxEdge.X, c.width / 2);
        EXPECT_FLOAT_EQ(box.MinEdge.Z, -c.height / 2);
        EXPECT_FLOAT_EQ(box.MaxEdge.Z, c.height / 2);
        EXPECT_FLOAT_EQ(box.MinEdge.Y, 0.0f);
        EXPECT_FLOAT_EQ(box.MaxEdge.Y, 0.0f);

        // The texture coordinates span the repeat counts.
        irr::core::aabbox3df span(buffer->getTCoords(0).X, buffer->getTCoords(0).Y, 0.0f,
                                  buffer->getTCoords(0).X, buffer->getTCoords(0).Y, 0.0f);
        // The box starts at the first vertex's coordinates because a default Irrlicht box already
        // reaches from -1 to 1 and would widen the result. Its extent is then the number of
        // repeats, 10 by 2 for the second case, wherever the coordinates begin.
        for (irr::u32 i = 0; i < buffer->getVertexCount(); ++i) {
            span.addInternalPoint(buffer->getTCoords(i).X, buffer->getTCoords(i).Y, 0.0f);
            EXPECT_FLOAT_EQ(buffer->getNormal(i).Y, 1.0f) << "faces up";
        }
        EXPECT_FLOAT_EQ(span.getExtent().X, static_cast<irr::f32>(c.repeatX));
        EXPECT_FLOAT_EQ(span.getExtent().Y, static_cast<irr::f32>(c.repeatY));

        const irr::video::SMaterial& material = node->getMaterial(0);
        EXPECT_EQ(material.getTexture(0), texture);
        EXPECT_FALSE(material.Lighting);
        EXPECT_EQ(material.MaterialType, irr::video::EMT_SOLID);
        EXPECT_EQ(node->getPosition(), irr::core::vector3df(0, 0, 0));
        EXPECT_EQ(node->getRotation(), irr::core::vector3df(0, 0, 0));
        EXPECT_EQ(node->getScale(), irr::core::vector3df(1, 1, 1));
    }
}

TEST_F(Panel, HangsUnderItsParentOrTheSceneRoot) {
    irr::scene::ISceneNode* root = smgr->getRootSceneNode();
    EXPECT_EQ(
        addTexturedPanel(texture, {1.0f, 1.0f}, smgr, 1, 1, nullptr, showState.panelCounter)->getParent(),
        root);

    irr::scene::ISceneNode* detached = smgr->addEmptySceneNode();
    // The scene root holds the reference that keeps the new node alive, and remove() drops it. The
    // extra grab keeps the node valid until the root takes it back below.
    detached->grab();
    detached->remove();
    irr::scene::ISceneNode* panel =
        addTexturedPanel(texture, {1.0f, 1.0f}, smgr, 1, 1, detached, showState.panelCounter);
    EXPECT_EQ(panel->getParent(), detached);
    // A panel under a detached parent stays out of the scene until that parent is attached; adding
    // the parent brings the panel in with it.
    EXPECT_FALSE(inScene(panel));
    root->addChild(detached);
    EXPECT_TRUE(inScene(panel));
    // Gives back the reference taken above; the root has held its own since addChild.
    detached->drop();
}

TEST_F(Panel, TrimmedToAnOutlineItKeepsEveryPointWhereItWasAndFacesTheSameWay) {
    irr::scene::IAnimatedMeshSceneNode* node =
        addTexturedPanel(texture, {3.0f, 5.0f}, smgr, 1, 1, nullptr, showState.panelCounter);
    // This pointer is read again after trimPanel, so the test relies on the trimming changing the
    // buffer in place.
    irr::scene::IMeshBuffer* buffer = node->getMesh()->getMeshBuffer(0);
    // Taken by value before the trim, as the vertices and indices it comes from are about to be
    // replaced.
    const irr::core::vector3df facing = irr::core::plane3df(buffer->getPosition(buffer->getIndices()[0]),
                                                            buffer->getPosition(buffer->getIndices()[1]),
                                                            buffer->getPosition(buffer->getIndices()[2]))
                                            .Normal;
    const PanelOutline outline = {{0.1f, 0.4f, 0.6f}, {0.5f, 0.2f, 0.9f}, {0.95f, 0.45f, 0.55f}};
    trimPanel(node, outline);

    // Three outline rows with two vertices each make 6, and the two bands between the rows, with
    // two triangles each, make 4 * 3 = 12 indices.
    ASSERT_EQ(buffer->getVertexCount(), 6u);
    ASSERT_EQ(buffer->getIndexCount(), 12u);
    for (irr::u32 i = 0; i < buffer->getVertexCount(); ++i) {
        // The quad spans x from -1.5 to 1.5 with u, and z from 2.5 down to -2.5 with v.
        const irr::core::vector2df uv = buffer->getTCoords(i);
        EXPECT_FLOAT_EQ(buffer->getPosition(i).X, -1.5f + 3.0f * uv.X);
        EXPECT_FLOAT_EQ(buffer->getPosition(i).Z, 2.5f - 5.0f * uv.Y);
        EXPECT_FLOAT_EQ(buffer->getPosition(i).Y, 0.0f);
    }
    for (irr::u32 t = 0; t < 4; ++t) {
        const irr::u16* triangle = buffer->getIndices() + 3 * t;
        const irr::core::vector3df a = buffer->getPosition(triangle[0]);
        // Uses the same corner order as the plane normal above, so a positive dot product means
        // the winding was kept. The vector is not normalised, since only the sign matters; a
        // triangle without area gives 0 and fails too.
        const irr::core::vector3df normal =
            (buffer->getPosition(triangle[1]) - a).crossProduct(buffer->getPosition(triangle[2]) - a);
        EXPECT_GT(normal.dotProduct(facing), 0.0f) << "triangle " << t;
    }
    // The outline's values stay between 0.1 and 0.95, so no trimmed point reaches the quad's
    // edges. An extent of 3 therefore means the node's box was not shrunk to the new points.
    EXPECT_FLOAT_EQ(node->getBoundingBox().getExtent().X, 3.0f) << "culled as the whole quad was";
}
