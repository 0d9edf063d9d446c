#include "support/growth_fixture.h"

#include "runtime/globals.h"
#include "runtime/resources.h"
#include "runtime/startup.h"
#include "support/xserver.h"

#include <cmath>
#include <iterator>

namespace zorvik::testing {
namespace {

const std::string branchPicture = readFile(ZORVIK_FIXTURES "/tiny.jpg");
const auto* branchBytes = reinterpret_cast<const unsigned char*>(branchPicture.data());
const ResourceEntry branchTable[] = {
    {"ASTZEUG1.JPG", "BILD", branchBytes, branchBytes + branchPicture.size()},
};

} // namespace

void GrowthTest::SetUp() {
    NullDeviceTest::SetUp();
    useResourceTable(branchTable, std::size(branchTable));
    createQuadBuffer();
    ballMesh = smgr->addSphereMesh("spheremol", 5.0f, 5, 5);
    ASSERT_NE(ballMesh, nullptr);
    ballTriangles = ballMesh->getMesh(0)->getMeshBuffer(0)->getIndexCount() / 3;
}

const irr::video::S3DVertex* GrowthTest::quadVertices() const {
    return static_cast<const irr::video::S3DVertex*>(quadBuffer->getVertices());
}

::testing::AssertionResult vectorsNear(const irr::core::vector3df& actual,
                                       const irr::core::vector3df& expected, float tolerance) {
    if (std::fabs(actual.X - expected.X) <= tolerance && std::fabs(actual.Y - expected.Y) <= tolerance &&
        std::fabs(actual.Z - expected.Z) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << actual.X << ", " << actual.Y << ", " << actual.Z << ") is not (" << expected.X << ", "
           << expected.Y << ", " << expected.Z << ") within " << tolerance;
}

// The generator's formula, written out again so that expectations do not come from the code under test.
DrawSequence::DrawSequence() : state(100) {}

int DrawSequence::next() {
    state = state * 214013u + 2531011u;
    return static_cast<int>((state >> 16) & 0x7FFF);
}

} // namespace zorvik::testing
