// SPDX-License-Identifier: MIT
#include "scene/panel.h"

#include <string>

namespace zorvik {

// Builds flat textured quads as Irrlicht scene nodes and can cut such a quad down to a narrower
// outline afterwards. addTexturedPanel makes a mesh under a fresh name and hangs a node on it;
// trimPanel then rewrites that mesh's first buffer in place, which leaves other panels alone
// because no two share a mesh. Trimming works out where texture coordinates lie from the quad's
// own corners, so it must come while the panel still has its four original vertices.
irr::scene::IAnimatedMeshSceneNode* addTexturedPanel(irr::video::ITexture* texture,
                                                     irr::core::dimension2d<irr::f32> tileSize,
                                                     irr::scene::ISceneManager* sceneManager, int repeatX,
                                                     int repeatY, irr::scene::ISceneNode* parent,
                                                     int& panelCounter) {
    irr::video::SMaterial material;
    material.setTexture(0, texture);
    material.setFlag(irr::video::EMF_LIGHTING, false);

    // The mesh cache hands back the mesh it already holds for a known name, so the name must be new.
    const std::string name = "test" + std::to_string(panelCounter);
    // Names stay distinct only among calls that pass the same counter: starting again at 0 would
    // ask for "test0" twice and bring back the first panel's mesh.
    ++panelCounter;

    // One tile with a hill height of 0 gives a flat quad of four corners, and the repeat counts
    // become the span of its texture coordinates, so 10 by 1 runs U over 10 and V over 1.
    irr::scene::IAnimatedMesh* mesh = sceneManager->addHillPlaneMesh(
        name.c_str(), tileSize, irr::core::dimension2d<irr::u32>(1, 1), &material, 0.0f,
        irr::core::dimension2d<irr::f32>(0.0f, 0.0f),
        irr::core::dimension2d<irr::f32>(static_cast<irr::f32>(repeatX), static_cast<irr::f32>(repeatY)));

    return sceneManager->addAnimatedMeshSceneNode(
        mesh, parent ? parent : sceneManager->getRootSceneNode(), -1, irr::core::vector3df(0.0f, 0.0f, 0.0f),
        irr::core::vector3df(0.0f, 0.0f, 0.0f), irr::core::vector3df(1.0f, 1.0f, 1.0f), false);
}

} // namespace zorvik

namespace zorvik {
namespace {

// The quad's corners give the one affine map from texture coordinates to places in the panel's plane.
struct QuadMap {
    irr::video::S3DVertex origin;
    irr::core::vector3df perU;
    irr::core::vector3df perV;
    bool counterClockwise; // in texture coordinates, as the quad's first triangle runs

    // Starting from a copy of the origin carries its normal and colour over. On a panel 3 units
    // wide with U spanning 1, a point 0.25 in U from the origin lands 0.75 units away.
    irr::video::S3DVertex at(irr::f32 u, irr::f32 v) const {
        irr::video::S3DVertex vertex = origin;
        vertex.Pos = origin.Pos + perU * (u - origin.TCoords.X) + perV * (v - origin.TCoords.Y);
        vertex.TCoords.set(u, v);
        return vertex;
    }
};

QuadMap mapOf(const irr::scene::SMeshBuffer& quad) {
    QuadMap map{quad.Vertices[0], {}, {}, true};
    for (irr::u32 i = 1; i < quad.Vertices.size(); ++i) {
        const irr::video::S3DVertex& corner = quad.Vertices[i];
        const irr::core::vector2df d = corner.TCoords - map.origin.TCoords;
        // The corner sharing V with the first one gives perU and the one sharing U gives perV; the
        // diagonal corner matches neither test.
        if (d.Y == 0.0f && d.X != 0.0f)
            map.perU = (corner.Pos - map.origin.Pos) / d.X;
        if (d.X == 0.0f && d.Y != 0.0f)
            map.perV = (corner.Pos - map.origin.Pos) / d.Y;
    }
    const irr::core::vector2df a = quad.Vertices[quad.Indices[0]].TCoords;
    const irr::core::vector2df b = quad.Vertices[quad.Indices[1]].TCoords - a;
    const irr::core::vector2df c = quad.Vertices[quad.Indices[2]].TCoords - a;
    // The sign of the cross product tells the turn: (0,0), (1,0), (1,1) gives 1 * 1 - 0 * 1 = 1,
    // counter-clockwise.
    map.counterClockwise = b.X * c.Y - b.Y * c.X > 0.0f;
    return map;
}

} // namespace

void trimPanel(irr::scene::IAnimatedMeshSceneNode* panel, const PanelOutline& outline) {
    auto* quad = static_cast<irr::scene::SMeshBuffer*>(panel->getMesh()->getMeshBuffer(0));
    const QuadMap map = mapOf(*quad);
    irr::core::array<irr::video::S3DVertex> vertices;
    irr::core::array<irr::u16> indices;
    // Row r owns vertices 2r and 2r + 1, so n rows make n - 1 trapezoids; an outline of fewer than
    // two rows leaves no triangles. The indices are 16 bits wide, which limits the outline to
    // 32768 rows.
    for (std::size_t r = 0; r < outline.size(); ++r) {
        vertices.push_back(map.at(outline[r].left, outline[r].v));
        vertices.push_back(map.at(outline[r].right, outline[r].v));
        if (r == 0)
            continue;
        // Rows share their corners, so the trapezoids meet without a seam and no pixel is drawn twice.
        const auto left0 = static_cast<irr::u16>(2 * r - 2);
        const auto right0 = static_cast<irr::u16>(left0 + 1);
        const auto left1 = static_cast<irr::u16>(left0 + 2);
        const auto right1 = static_cast<irr::u16>(left0 + 3);
        const irr::u16 turn[2][3] = {{left0, right0, right1}, {left0, right1, left1}};
        for (const auto& triangle : turn) {
            indices.push_back(triangle[0]);
            // The turn table runs counter-clockwise when left is below right and v rises from row
            // to row. Swapping the last two corners matches a quad that runs the other way, which
            // back-face culling would otherwise hide.
            indices.push_back(map.counterClockwise ? triangle[1] : triangle[2]);
            indices.push_back(map.counterClockwise ? triangle[2] : triangle[1]);
        }
    }
    quad->Vertices = vertices;
    quad->Indices = indices;
    // Raises the buffer's change counter, so that a copy held in video memory is uploaded again.
    quad->setDirty();
}

} // namespace zorvik
