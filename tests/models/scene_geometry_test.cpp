/*
 * Calls the scene-geometry functions of three simulators with fixed arguments and compares the
 * results with formulas worked out again here. The tests share no state, so they can run in any
 * order. Tolerances absorb float rounding; exact comparison is kept for values that come out
 * whole.
 */
#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "dadidavi/scene_geometry.h"
#include "gimbal_sim/scene_geometry.h"
#include "gyroaccel_sim/scene_geometry.h"

TEST(GyroaccelSceneGeometry, SpringHas36VerticesATurnAndEndsOneStepShortOfItsLength)
{
    const auto v = gyroaccel::springVertices(65, 5, 5, 12);
    ASSERT_EQ(v.size(), 180u);
    EXPECT_FLOAT_EQ(v[0][0], 5.0f);   // r cos 0, no shear at the start
    EXPECT_FLOAT_EQ(v[0][1], 0.0f);
    // Neighbouring vertices are 10 degrees apart and one turn rises 65 / 5 = 13, so a step is 13 *
    // 10 / 360 = 0.3611 and vertex 179 stands at 64.639.
    const float step = 10.0f * 65 / 5 / 360;
    EXPECT_NEAR(v[179][1], 179 * step, 1e-4);
    EXPECT_NEAR(v[179][1], 65 - step, 1e-4);
    // The centre line is sheared by e * y / len: at the last vertex, angle 358 degrees.
    const double phi = 179 * 10 * 3.141592654 / 180;
    EXPECT_NEAR(v[179][0], 5 * std::cos(phi) + 12 * v[179][1] / 65, 1e-4);
    EXPECT_NEAR(v[179][2], 5 * std::sin(phi), 1e-4);
}

TEST(GyroaccelSceneGeometry, RodsBendAs16SSquaredOneMinusSSquared)
{
    const auto steps = gyroaccel::rodSteps();
    for (int i = 0; i < gyroaccel::kRodSteps; ++i) {
        const double s = 0.01 * i;
        EXPECT_NEAR(steps[i].q, 16 * s * s * (1 - s) * (1 - s), 1e-6) << i;
        EXPECT_NEAR(steps[i].z, 180 * s, 1e-4);
    }
    EXPECT_FLOAT_EQ(steps[0].q, 0.0f);
    // s = 0.49 lies just before the middle, where q peaks at 16 / 16 = 1.
    EXPECT_NEAR(steps[49].z, 88.2, 1e-4);
}

TEST(GyroaccelSceneGeometry, TrackBarsScaleTheDisplacements)
{
    const auto d = gyroaccel::scaledDisplacement(0.25, 20.0, 300, 5);
    EXPECT_FLOAT_EQ(d.Ys, 75.0f);
    EXPECT_FLOAT_EQ(d.Xs, 10.0f);   // 5 tenths of 20
    EXPECT_EQ(gyroaccel::scaledDisplacement(0.25, 20.0, 1, 0).Xs, 0.0f);
}

TEST(GimbalSceneGeometry, AnglesAreDegreesTimesTheFactor)
{
    const auto a = gimbal::scaledAngles(0.001, -0.01, 1000, 1);
    EXPECT_NEAR(a.betaDeg, 57.2957795, 1e-4);
    EXPECT_NEAR(a.alfaDeg, -0.572957795, 1e-6);
}

TEST(DadidaviSceneGeometry, MotionIsScaledAndTheBandEndsFollowTheElements)
{
    const auto m = dadidavi::scaledMotion(20, -20, 0.07, -0.07, 1.5e-4, 1, 1000, 10000);
    EXPECT_FLOAT_EQ(m.sX1, 20.0f);
    EXPECT_FLOAT_EQ(m.sY2, -70.0f);
    EXPECT_NEAR(m.fiDeg, 1.5e-4 * 10000 * 180 / std::numbers::pi, 1e-3);
    const auto band = dadidavi::upperBand(m.sX1, m.sX2, m.sY1, m.sY2);
    // The end takes x from sY1 = 70 and z from 102 + sX1 = 122; the opposite end takes -70 and
    // -102 - 20 = -122.
    EXPECT_EQ(band.outer[0], (std::array<float, 3>{70, 30, 122}));
    EXPECT_EQ(band.outer[3], (std::array<float, 3>{-70, 30, -122}));
    EXPECT_EQ(band.inner[3], (std::array<float, 3>{70, 30, 118}));
    EXPECT_EQ(band.outer[1], (std::array<float, 3>{0, 70, 102}));   // the top stays put
}
