/*
 * Draws flat quads and the marker ball straight to the driver, with whatever material is current.
 * A quad goes through one shared four-vertex buffer, which is refilled and drawn once per face,
 * while the ball is a ready mesh placed by a matrix. Both paths set the world transform
 * themselves, so neither depends on what was drawn before.
 */
#include "growth/quad_drawing.h"

#include "runtime/globals.h"

namespace zorvik {
namespace {

void drawFace(irr::video::IVideoDriver* driver, const irr::core::vector3df* p, const int* order,
              const irr::core::vector3df& normal, irr::video::SColor color) {
    auto* vertices = static_cast<irr::video::S3DVertex*>(quadBuffer->getVertices());
    for (int i = 0; i < 4; ++i) {
        // With the back order the corners 0, 1, 2, 3 arrive as 3, 2, 1, 0, which turns the winding
        // round.
        const irr::core::vector3df& corner = p[order[i]];
        vertices[i] = irr::video::S3DVertex(corner, normal, color, irr::core::vector2df(corner.X, corner.Y));
    }
    driver->setTransform(irr::video::ETS_WORLD, irr::core::IdentityMatrix);
    driver->drawMeshBuffer(quadBuffer);
}

const int frontOrder[4] = {0, 1, 2, 3};
const int backOrder[4] = {3, 2, 1, 0};

} // namespace

irr::video::SColor growthColor(bool lead) {
    const irr::u32 gb = lead ? 255 : 0;
    return irr::video::SColor(100, 255, gb, gb);
}

void drawQuad(irr::video::IVideoDriver* driver, const QuadCorners& corners,
              const irr::core::vector3df& normal, irr::video::SColor color, bool twoSided) {
    drawFace(driver, corners.p, frontOrder, normal, color);
    if (twoSided)
        drawFace(driver, corners.p, backOrder, normal, color);
}

void drawBall(irr::video::IVideoDriver* driver, const irr::core::vector3df& at, irr::f32 scale) {
    irr::core::matrix4 transmat;
    transmat.setTranslation(at);
    // setScale writes just the matrix diagonal, so the translation set before it stays and is not
    // scaled.
    transmat.setScale(irr::core::vector3df(scale, scale, scale));
    driver->setTransform(irr::video::ETS_WORLD, transmat);
    driver->drawMeshBuffer(ballMesh->getMesh(0, 255, -1, -1)->getMeshBuffer(0));
}

} // namespace zorvik
