// SPDX-License-Identifier: MIT
#include "support/growth_fixture.h"

#include "platform/demo_random.h"
#include "platform/globals.h"
#include "platform/resources.h"
#include "platform/startup.h"
#include "support/shell.h"

#include <cmath>
#include <iterator>
#include <sstream>

namespace zorvik::testing {
namespace {

// Gives growth tests a device with a ball mesh and a branch picture, and the means to check drawn
// geometry. Expected triangles come from quadTriangles and placedBall, the drawn ones from
// batchTriangles, and trianglesMatch compares the two lists corner by corner. DrawSequence repeats
// the demo's random numbers, so a test can work out random placements by itself. The picture is
// read once, while the program's globals are initialised, and shared by the tests.
const std::string branchPicture = readFile(ZORVIK_FIXTURES "/tiny.jpg");
// Points into branchPicture, which therefore has to be defined first and stay unchanged while the
// table is in use.
const auto* branchBytes = reinterpret_cast<const unsigned char*>(branchPicture.data());
const ResourceEntry branchTable[] = {
    {"ASTZEUG1.JPG", "BILD", branchBytes, branchBytes + branchPicture.size()},
};

// The triangles of an indexed buffer of standard vertices, in index order.
std::vector<Triangle> trianglesOf(const irr::scene::IMeshBuffer* buffer) {
    // The cast and the 16-bit indices hold only for buffers of S3DVertex; another vertex type
    // would be read with the wrong stride.
    const auto* vertices = static_cast<const irr::video::S3DVertex*>(buffer->getVertices());
    const irr::u16* indices = buffer->getIndices();
    std::vector<Triangle> triangles;
    // Indices left over after the last full triple are ignored: with 7 indices, i takes 0 and 3.
    // Adding to i instead of subtracting from the count keeps an empty buffer from wrapping below
    // zero.
    for (irr::u32 i = 0; i + 2 < buffer->getIndexCount(); i += 3)
        triangles.push_back({vertices[indices[i]], vertices[indices[i + 1]], vertices[indices[i + 2]]});
    return triangles;
}

} // namespace

void GrowthTest::SetUp() {
    NullDeviceTest::SetUp();
    // Has to follow the base set-up, which empties the resource table.
    useResourceTable(branchTable, std::size(branchTable));
    growth.ballMesh = smgr->addSphereMesh("spheremol", 5.0f, 5, 5);
    ASSERT_NE(growth.ballMesh, nullptr);
    ballTriangles = growth.ballMesh->getMesh(0)->getMeshBuffer(0)->getIndexCount() / 3;
    ballVertices = growth.ballMesh->getMesh(0)->getMeshBuffer(0)->getVertexCount();
}

std::vector<Triangle> GrowthTest::batchTriangles() const {
    return trianglesOf(growth.quadBuffer);
}

std::vector<Triangle> quadTriangles(const vector3df (&corners)[4], const vector3df& normal,
                                    irr::video::SColor color, bool twoSided) {
    auto corner = [&](int i) {
        const vector3df& p = corners[i];
        return irr::video::S3DVertex(p, normal, color, irr::core::vector2df(p.X, p.Y));
    };
    std::vector<Triangle> triangles = {{corner(0), corner(1), corner(2)}, {corner(2), corner(3), corner(0)}};
    // The back takes the corners as 3, 2, 1, 0, which gives the triangles 3, 2, 1 and 1, 0, 3 with
    // opposite winding. The normal stays that of the front.
    if (twoSided) {
        triangles.push_back({corner(3), corner(2), corner(1)});
        triangles.push_back({corner(1), corner(0), corner(3)});
    }
    return triangles;
}

std::vector<Triangle> GrowthTest::placedBall(const vector3df& at, float scale) const {
    irr::core::matrix4 world;
    world.setTranslation(at);
    // On a matrix without rotation this sets only the diagonal and leaves the translation
    // unscaled: x = 5 with scale 2 and at.X = 10 ends at 20. Normals are not transformed below.
    world.setScale(vector3df(scale, scale, scale));
    std::vector<Triangle> triangles = trianglesOf(growth.ballMesh->getMesh(0)->getMeshBuffer(0));
    for (Triangle& triangle : triangles)
        for (irr::video::S3DVertex& corner : triangle)
            world.transformVect(corner.Pos);
    return triangles;
}

::testing::AssertionResult trianglesMatch(const std::vector<Triangle>& actual,
                                          const std::vector<Triangle>& expected, float tolerance) {
    if (actual.size() != expected.size())
        return ::testing::AssertionFailure() << actual.size() << " triangles, not " << expected.size();
    auto near = [&](float a, float b) { return std::fabs(a - b) <= tolerance; };
    for (std::size_t t = 0; t < actual.size(); ++t)
        for (int c = 0; c < 3; ++c) {
            const irr::video::S3DVertex& a = actual[t][c];
            const irr::video::S3DVertex& e = expected[t][c];
            // Stays empty while the corner matches; otherwise it names the first difference in the
            // order position, normal, colour, texture coordinates.
            std::ostringstream field;
            const ::testing::AssertionResult position = vectorsNear(a.Pos, e.Pos, tolerance);
            const ::testing::AssertionResult normal = vectorsNear(a.Normal, e.Normal, tolerance);
            if (!position)
                field << "position " << position.message();
            else if (!normal)
                field << "normal " << normal.message();
            else if (a.Color != e.Color)
                field << "colour " << std::hex << a.Color.color << " is not " << e.Color.color;
            else if (!near(a.TCoords.X, e.TCoords.X) || !near(a.TCoords.Y, e.TCoords.Y))
                field << "texture coordinates (" << a.TCoords.X << ", " << a.TCoords.Y << ") are not ("
                      << e.TCoords.X << ", " << e.TCoords.Y << ")";
            if (!field.str().empty())
                return ::testing::AssertionFailure()
                       << "triangle " << t << ", corner " << c << ": " << field.str();
        }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult vectorsNear(const irr::core::vector3df& actual,
                                       const irr::core::vector3df& expected, float tolerance) {
    // A difference equal to the tolerance still passes, and a NaN component fails, since its
    // comparison is false.
    if (std::fabs(actual.X - expected.X) <= tolerance && std::fabs(actual.Y - expected.Y) <= tolerance &&
        std::fabs(actual.Z - expected.Z) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << actual.X << ", " << actual.Y << ", " << actual.Z << ") is not (" << expected.X << ", "
           << expected.Y << ", " << expected.Z << ") within " << tolerance;
}

// The generator's formula, written out again so that expectations do not come from the code under test.
DrawSequence::DrawSequence() : state(showSeed) {}

int DrawSequence::next() {
    // Unsigned arithmetic wraps at 32 bits, which the sequence relies on. The result is bits 16 to
    // 30, so 0 to 32767: state 1 becomes 2745024 and yields 41.
    state = state * 214013u + 2531011u;
    return static_cast<int>((state >> 16) & 0x7FFF);
}

} // namespace zorvik::testing
