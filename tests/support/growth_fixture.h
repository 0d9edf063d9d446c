#pragma once

#include "runtime/globals.h"
#include "support/null_device.h"

#include <irrlicht.h>

#include <string>

namespace zorvik::testing {

using irr::core::vector3df;

constexpr double degToRad = 3.14159265358979323846 / 180.0;

// A NULL device with what the growth drawing needs: the shared quad buffer, the marker ball mesh and the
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

    // The four vertices of the shared quad buffer as the last face drawn left them.
    const irr::video::S3DVertex* quadVertices() const;

    irr::u32 ballTriangles = 0;
};

// Component-wise comparison with a tolerance, printing both vectors on failure.
::testing::AssertionResult vectorsNear(const irr::core::vector3df& actual,
                                       const irr::core::vector3df& expected, float tolerance = 1e-5f);

// Everything the demo random generator hands out from now on is taken from a fresh seed of 100: the values a
// test computes its expectations from.
class DrawSequence {
  public:
    DrawSequence();
    int next();

  private:
    irr::u32 state;
};

} // namespace zorvik::testing
