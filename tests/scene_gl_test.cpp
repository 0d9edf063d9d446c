// SPDX-License-Identifier: MIT
// The opening scene on OpenGL (Mesa under Xvfb): the sphere's ARB programs, the solid fallback without
// them, and where the lettering and the sphere land in a rendered frame.

#include "platform/globals.h"
#include "scene/construction.h"
#include "support/child_process.h"
#include "support/gl_scene.h"
#include "support/shell.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>

using namespace zorvik;
using irr::core::vector3df;
using zorvik::testing::Frame;
using zorvik::testing::GlSceneTest;

namespace {

constexpr const char* withoutArbPrograms =
    "MESA_EXTENSION_OVERRIDE=-GL_ARB_vertex_program -GL_ARB_fragment_program";

bool differs(const Frame& a, const Frame& b, int x, int y) {
    const unsigned char* p = a.at(x, y);
    const unsigned char* q = b.at(x, y);
    return std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 24;
}

struct Changes {
    int inside = 0;  // changed pixels in the region
    int area = 0;    // pixels of the region
    int outside = 0; // changed pixels clear of the region's margin
};

// Where two frames differ, measured against a region and the same region grown by a margin.
Changes changesBetween(const Frame& a, const Frame& b, const std::function<bool(int, int, int)>& inRegion) {
    constexpr int margin = 3;
    Changes changes;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            const bool inside = inRegion(x, y, 0);
            changes.area += inside;
            if (!differs(a, b, x, y))
                continue;
            if (inside)
                ++changes.inside;
            else if (!inRegion(x, y, margin))
                ++changes.outside;
        }
    return changes;
}

class Opening : public GlSceneTest {
  protected:
    void build() {
        scene = buildScene(smgr, glDevice->getVideoDriver(), glDevice->getGUIEnvironment(), showState.random,
                           showState.panelCounter);
        // Hold the engine clock, so the sphere stands still between the frames compared.
        glDevice->getTimer()->stop();
    }

    irr::core::position2di onScreen(const vector3df& position) {
        return smgr->getSceneCollisionManager()->getScreenCoordinatesFrom3DPosition(position, scene.camera);
    }

    // The screen disk of the sphere, from its centre and the point of its outline nearest the camera's view.
    std::function<bool(int, int, int)> sphereDisk() {
        const irr::core::position2di centre = onScreen(vector3df(0, 0, 0));
        const irr::core::position2di rim = onScreen(vector3df(0, 0, 5));
        // The outline lies a little outside the projected equator point.
        const double radius = 1.01 * std::hypot(rim.X - centre.X, rim.Y - centre.Y);
        return [=](int x, int y, int margin) {
            return std::hypot(x - centre.X, y - centre.Y) <= radius + margin;
        };
    }

    // The screen rectangle of the title: 6 wide along screen right (+z), 2 high along screen up (+x).
    std::function<bool(int, int, int)> titleBox() {
        const irr::core::position2di a = onScreen(vector3df(1, -37, -3));
        const irr::core::position2di b = onScreen(vector3df(-1, -37, 3));
        const int left = std::min(a.X, b.X), right = std::max(a.X, b.X);
        const int top = std::min(a.Y, b.Y), bottom = std::max(a.Y, b.Y);
        return [=](int x, int y, int margin) {
            return x >= left - margin && x <= right + margin && y >= top - margin && y <= bottom + margin;
        };
    }

    SceneObjects scene;
};

} // namespace

TEST_F(Opening, TheSphereGetsItsArbProgramsOnMesa) {
    build();
    const irr::video::E_MATERIAL_TYPE type = scene.litSphere->getMaterial(0).MaterialType;
    // A material of its own, registered after the engine's built-in ones.
    EXPECT_GT(type, irr::video::EMT_ONETEXTURE_BLEND);
    EXPECT_NE(glDevice->getVideoDriver()->getMaterialRenderer(type), nullptr);
    drawFrame();
    EXPECT_EQ(log.count("rror"), 0) << "the programs compile and draw without complaint";
}

TEST_F(Opening, TheFirstFrameShowsTheTitleBeforeTheTurningSphereInTheSky) {
    build();
    const Frame opening = drawFrame();
    const char* const saved = "opening-frame.png";
    EXPECT_TRUE(savePng(opening, saved));
    std::cout << "opening frame written to " << saved << " (in the test's working directory)\n";

    // Removed rather than hidden: the engine keeps drawing a text node hidden after it has been shown.
    scene.title.first->remove();
    const Frame withoutTitle = drawFrame();
    scene.litSphere->setVisible(false);
    const Frame skyAlone = drawFrame();

    const Changes lettering = changesBetween(opening, withoutTitle, titleBox());
    EXPECT_GT(lettering.inside, lettering.area / 10) << "lettering in the title's place";
    EXPECT_EQ(lettering.outside, 0) << "and nowhere else";

    const Changes sphere = changesBetween(withoutTitle, skyAlone, sphereDisk());
    EXPECT_GT(sphere.inside, sphere.area / 2) << "the sphere in the middle of the sky";
    EXPECT_EQ(sphere.outside, 0) << "and nowhere else";
}

// Mesa reads its extension override once per process, so the test runs again in a fresh process with the
// override; only that run opens a device.
class OpeningWithoutArbPrograms : public Opening {
  protected:
    void SetUp() override {
        if (std::getenv("MESA_EXTENSION_OVERRIDE"))
            Opening::SetUp();
        else if (!std::getenv("DISPLAY"))
            GTEST_SKIP() << "needs an X display with OpenGL";
    }
};

TEST_F(OpeningWithoutArbPrograms, TheSphereIsSolidAndStillShowsItsPicture) {
    if (!glDevice) {
        const std::string self =
            zorvik::testing::shellOutput("readlink /proc/" + std::to_string(getpid()) + "/exe");
        zorvik::testing::Child child =
            zorvik::testing::startProgram(self, std::getenv("DISPLAY"), {withoutArbPrograms},
                                          {"--gtest_filter=OpeningWithoutArbPrograms.*"});
        EXPECT_EQ(zorvik::testing::waitForExit(child, 120000), 0)
            << zorvik::testing::readFile(child.stdoutPath) << zorvik::testing::readFile(child.stderrPath);
        return;
    }
    irr::video::IVideoDriver* videoDriver = glDevice->getVideoDriver();
    ASSERT_FALSE(videoDriver->queryFeature(irr::video::EVDF_ARB_VERTEX_PROGRAM_1)) << "override not honoured";
    ASSERT_FALSE(videoDriver->queryFeature(irr::video::EVDF_ARB_FRAGMENT_PROGRAM_1))
        << "override not honoured";

    build();
    const irr::video::SMaterial& material = scene.litSphere->getMaterial(0);
    EXPECT_EQ(material.MaterialType, irr::video::EMT_SOLID);
    EXPECT_EQ(material.getTexture(0), scene.pictures.sky);
    EXPECT_EQ(log.count("rror"), 0);

    scene.title.first->remove();
    const Frame withSphere = drawFrame();
    EXPECT_TRUE(savePng(withSphere, "solid-sphere-frame.png"));
    scene.litSphere->setVisible(false);
    const Frame skyAlone = drawFrame();
    const std::function<bool(int, int, int)> disk = sphereDisk();
    const Changes sphere = changesBetween(withSphere, skyAlone, disk);
    EXPECT_GT(sphere.inside, sphere.area / 2);
    EXPECT_EQ(sphere.outside, 0);

    // The picture in its own colours, not only its red under the red light.
    int greenOrBlue = 0;
    for (int y = 0; y < withSphere.height; ++y)
        for (int x = 0; x < withSphere.width; ++x)
            greenOrBlue += disk(x, y, 0) && (withSphere.at(x, y)[1] > 128 || withSphere.at(x, y)[2] > 128);
    EXPECT_GT(greenOrBlue, sphere.area / 4);
}
