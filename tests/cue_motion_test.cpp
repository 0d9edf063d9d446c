// SPDX-License-Identifier: MIT
#include "core/motion.h"
#include "platform/globals.h"

#include <gtest/gtest.h>

#include <cmath>

namespace zorvik {
namespace {

using irr::core::vector3df;

// Compares axis by axis, so a failure shows which component is off. The tolerance is absolute,
// whatever the size of the values.
void expectNear(const vector3df& actual, const vector3df& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.X, expected.X, tolerance);
    EXPECT_NEAR(actual.Y, expected.Y, tolerance);
    EXPECT_NEAR(actual.Z, expected.Z, tolerance);
}

// The scale falls in a straight line over two bars and is not clamped: one tick past bar 8 it must
// already be below zero rather than rest at 0.
TEST(TitleScale, FallsFromOneAtBarSixToNothingAtBarEight) {
    struct Case {
        int clock;
        float scale;
    };
    for (const Case& c : {Case{6 * bar, 1.0f}, Case{7 * bar, 0.5f}, Case{8 * bar, 0.0f}})
        EXPECT_EQ(titleScale(c.clock), c.scale) << c.clock;
    EXPECT_LT(titleScale(8 * bar + 1), 0.0f);
}

// Both steps are linear in the delta: 16 / 200 = 0.08 for the dome and 16 * -0.004 = -0.064 for
// the sphere.
TEST(FrameMotion, SkyDomeAndSphereStepsScaleWithTheFrameDelta) {
    EXPECT_EQ(skyDomeTurn(0), 0.0f);
    EXPECT_EQ(skyDomeTurn(200), 1.0f);
    EXPECT_EQ(skyDomeTurn(16), 0.08f);
    EXPECT_EQ(sphereSinkStep(0), 0.0f);
    EXPECT_EQ(sphereSinkStep(16), -0.064f);
    EXPECT_EQ(sphereSinkStep(1000), -4.0f);
}

TEST(ShardDirection, DrawsSpanMinusHalfToHalf) {
    EXPECT_EQ(shardDirectionComponent(0), -0.5f);
    EXPECT_EQ(shardDirectionComponent(32767), 0.5f);
    // The draws have no exact middle: 16384 / 32767 - 0.5 is about 0.000015, hence the tolerance.
    EXPECT_NEAR(shardDirectionComponent(16384), 0.0f, 1e-4f);
}

TEST(ShardPosition, MovesAlongTheDirectionBySignedElapsedTimeOverDivisor) {
    const vector3df rest(1, 2, 3);
    const vector3df d(0.5f, -0.25f, 0.1f);
    struct Case {
        int clock;
        ShardStroke stroke;
        float factor; // of d, added to rest
    };
    // The stroke's first number counts bars from bar 12. With a bar of 1775, {3, -1, 50} at bar 14
    // is one bar early: -1775 * -1 / 50 = 35.5.
    const Case cases[] = {
        {12 * bar, {0, +1, 100}, 0.0f},    {13 * bar, {0, +1, 100}, 17.75f},
        {14 * bar, {3, -1, 50}, 35.5f}, // u is negative before the offset bar
        {15 * bar, {3, -1, 50}, 0.0f},     {21 * bar, {8, -1, 100}, -17.75f},
        {22 * bar, {12, +1, 100}, -35.5f},
    };
    for (const Case& c : cases)
        expectNear(shardPosition(rest, d, c.clock, c.stroke), rest + d * c.factor);
}

TEST(SwingPose, SlidesAlongTheTurnedDirectionWhileTurningToNinety) {
    const PlanePose start = swingPose(vector3df(-1, 0, 0), 0);
    expectNear(start.position, vector3df(0, -30, 0));
    expectNear(start.rotation, vector3df(180, 0, 0));

    const PlanePose first = swingPose(vector3df(-1, 0, 0), 100);
    expectNear(first.position, vector3df(-90.0f * 100 / (4 * bar), -30, 0));

    const float half = std::sqrt(0.5f);
    // Half of the four bars gives 45 degrees and 45 units. The caller passes the direction already
    // turned, so the slide splits evenly between X and Y.
    const PlanePose middle = swingPose(vector3df(-half, -half, 0), 2 * bar);
    EXPECT_EQ(middle.rotation, vector3df(180, 0, 45));
    expectNear(middle.position, vector3df(-45 * half, -30 - 45 * half, 0));

    EXPECT_EQ(swingPose(vector3df(0, -1, 0), 4 * bar).rotation, vector3df(180, 0, 90));
}

TEST(PlaneStep, OneUnitNearerTheCameraEachBar) {
    struct Case {
        int clock;
        int step;
    };
    // The ticks around a bar line pin the change: 29 * bar - 1 still gives -4, 29 * bar already
    // -5.
    const Case cases[] = {
        {28 * bar + 1, -4}, {29 * bar - 1, -4}, {29 * bar, -5},     {30 * bar + 1, -6},
        {31 * bar, -7},     {31 * bar + 1, -7}, {32 * bar - 1, -7},
    };
    for (const Case& c : cases)
        EXPECT_EQ(planeStep(c.clock), c.step) << c.clock;
}

TEST(PlaneSpin, PulsesOverEachEighthOfABar) {
    // The division drops a remainder, so eight pulses last 1768 of a bar's 1775. The numbers below
    // are written for 221, so any other length stops the test here.
    const int eighth = bar / 8;
    ASSERT_EQ(eighth, 221);
    EXPECT_EQ(planeSpin(221 * 230, 16), 0.0f); // c mod 221 = 0: no turn whatever the frame delta
    EXPECT_EQ(planeSpin(221 * 230, 5000), 0.0f);
    EXPECT_EQ(planeSpin(221 * 230 + 5, 0), 0.0f);
    // The last tick of a pulse turns furthest: 16 * 220 / 221 / 5, about 3.19.
    EXPECT_NEAR(planeSpin(221 * 230 + 220, 16), 16.0 * 220 / 221 / 5, 1e-5);
    EXPECT_LT(planeSpin(221 * 230 + 100, 16), planeSpin(221 * 230 + 200, 16));
}

} // namespace
} // namespace zorvik
