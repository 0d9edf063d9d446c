// SPDX-License-Identifier: MIT
#pragma once

#include "platform/globals.h"
#include "support/null_device.h"

#include <irrlicht.h>

#include <array>
#include <string>
#include <vector>

namespace zorvik::testing {

using irr::core::vector3df;

constexpr double degToRad = 3.14159265358979323846 / 180.0;

// One triangle of the growth batch, its corners in the order the engine gets them.
using Triangle = std::array<irr::video::S3DVertex, 3>;

// A NULL device with what the growth drawing needs: the growth batch's buffer, the marker ball mesh and the
// branch picture (a small fixture JPEG under the name "ASTZEUG1.JPG").
class GrowthTest : public NullDeviceTest {
  protected:
    void SetUp() override;

    // Primitives the driver counted between beginScene and endScene around drawing once.
    template <typename Draw> irr::u32 primitivesOf(Draw draw) {
        driver->beginScene(true, true, irr::video::SColor(0, 0, 0, 0));
        draw();
        driver->endScene();
        return driver->getPrimitiveCountDrawn(0);
    }

    // The triangles the growth batch holds, in the order it draws them.
    std::vector<Triangle> batchTriangles() const;

    // The triangles of the ball mesh where a world matrix translating to at and scaling by scale puts them.
    std::vector<Triangle> placedBall(const vector3df& at, float scale) const;

    irr::u32 ballTriangles = 0;
    irr::u32 ballVertices = 0;
};

// What a quad has to come to: the triangles 0, 1, 2 and 2, 3, 0 over its corners and, when it is two-sided,
// over its corners reversed as well, textured with world X and Y.
std::vector<Triangle> quadTriangles(const vector3df (&corners)[4], const vector3df& normal,
                                    irr::video::SColor color, bool twoSided);

// The triangles in order, each corner's position, normal and texture coordinates within the tolerance and
// its colour exactly.
::testing::AssertionResult trianglesMatch(const std::vector<Triangle>& actual,
                                          const std::vector<Triangle>& expected, float tolerance = 1e-5f);

// Component-wise comparison with a tolerance, printing both vectors on failure.
::testing::AssertionResult vectorsNear(const irr::core::vector3df& actual,
                                       const irr::core::vector3df& expected, float tolerance = 1e-5f);

// Everything the demo random generator hands out from now on is taken from a fresh seed, the show's: the
// values a test computes its expectations from.
class DrawSequence {
  public:
    DrawSequence();
    int next();

  private:
    irr::u32 state;
};

} // namespace zorvik::testing
