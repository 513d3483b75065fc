/*
 * Checks the geometry behind the 3D scene without opening a window: the length and side of a
 * forcing arrow, the place of the unbalance mass, the rotor's turn at a sample and the points of
 * the hodograph. The arrow rule is table-driven, with one ArrowCase for each expected result. For
 * the hodograph, plain double arithmetic turns the end of the rotor axis through a layout's
 * rotation lists, and the layout's own hodograph formula is compared with the outcome.
 */
#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "direction_gyro/core/scene_geometry.h"
#include "orthodrome_sim/scene_layout.h"
#include "pendulum_sim/scene_layout.h"
#include "tests/case_names.h"

using namespace direction_gyro;

struct ArrowCase {
    float min, max;   // statistics of the forcing series
    double v;         // the sample
    bool before;      // direction before the update
    float scale;
    bool positive;
};

class ForceArrowRule : public testing::TestWithParam<ArrowCase> {};

TEST_P(ForceArrowRule, ScalesBySideOrRangeAndKeepsTheDirectionWithoutNegatives)
{
    const ArrowCase c = GetParam();
    ForceArrow arrow{0.5f, c.before};
    // The statistics go in as max, min, largest magnitude, while ArrowCase lists min before max;
    // in the other order 1.0 in -4..2 would be divided by -4 instead of 2.
    updateForceArrow(arrow, c.v, {c.max, c.min, std::max(std::fabs(c.min), std::fabs(c.max))});
    EXPECT_FLOAT_EQ(arrow.scale, c.scale);
    EXPECT_EQ(arrow.positive, c.positive);
}

INSTANTIATE_TEST_SUITE_P(Cases, ForceArrowRule,
                         testing::Values(ArrowCase{-4, 2, 1.0, false, 0.5f, true},      // v > 0: v / max
                                         ArrowCase{-4, 2, -1.0, true, 0.25f, false},    // v <= 0: |v / min|
                                         ArrowCase{-4, 2, 0.0, true, 0.0f, false},
                                         ArrowCase{1, 3, 2.5, true, 0.75f, true},       // no negatives: (v-min)/(max-min)
                                         ArrowCase{1, 3, 2.5, false, 0.75f, false},     // ... direction kept
                                         ArrowCase{0.004f, 0.004f, 0.004, false, 1.0f, false}),   // max = min: v / max
                         [](const testing::TestParamInfo<ArrowCase>& info) {
                             const ArrowCase& c = info.param;
                             return caseName(info.index, c.min, "to", c.max, "at", c.v);
                         });

TEST(SceneGeometry, DegreesUnbalanceAndSpin)
{
    EXPECT_FLOAT_EQ(sceneDegrees(std::numbers::pi / 2), 90.0f);
    EXPECT_FLOAT_EQ(sceneDegrees(-1.0), static_cast<float>(-180 / std::numbers::pi));

    // With the gimbal an arm of 0.04 puts the mass at 40 and -0.04 at 10; without it the same arms
    // give 10 and -10.
    const UnbalanceMass gimbalAbove = unbalanceMass(true, 0.04f), gimbalBelow = unbalanceMass(true, -0.04f);
    EXPECT_TRUE(gimbalAbove.drawn);
    EXPECT_EQ(gimbalAbove.z, 40.0f);
    EXPECT_EQ(gimbalBelow.z, 10.0f);
    EXPECT_FALSE(unbalanceMass(true, 0.0f).drawn);
    EXPECT_EQ(unbalanceMass(false, 0.04f).z, 10.0f);
    const UnbalanceMass hanging = unbalanceMass(false, -0.04f);
    EXPECT_EQ(hanging.z, -10.0f);
    EXPECT_TRUE(hanging.lineToIt);
    const UnbalanceMass centred = unbalanceMass(false, 0.0f);   // drawn even without an arm
    EXPECT_TRUE(centred.drawn);
    EXPECT_EQ(centred.z, 0.0f);

    // Ten degrees per unit of momentum per sample: 0.4 · 10 · 7 = 28.
    EXPECT_EQ(rotorSpinDegrees(0.4f, 7), 28.0f);
    EXPECT_EQ(rotorSpinDegrees(0.0f, 7), 0.0f);
}

namespace {

// The composed rotation of a placement and the frame turns applied to a point,
// as OpenGL would (each new rotation applies to the point first).
using Vec = std::array<double, 3>;
Vec rotate(const Vec& p, double degrees, const std::array<float, 3>& axis)
{
    // The axis is brought to unit length first, as glRotate does, so it must not be the zero
    // vector.
    const double n = std::sqrt(double(axis[0]) * axis[0] + double(axis[1]) * axis[1] + double(axis[2]) * axis[2]);
    const double x = axis[0] / n, y = axis[1] / n, z = axis[2] / n;
    const double a = degrees * std::numbers::pi / 180, c = std::cos(a), s = std::sin(a), t = 1 - c;
    return {(t * x * x + c) * p[0] + (t * x * y - s * z) * p[1] + (t * x * z + s * y) * p[2],
            (t * x * y + s * z) * p[0] + (t * y * y + c) * p[1] + (t * y * z - s * x) * p[2],
            (t * x * z - s * y) * p[0] + (t * y * z + s * x) * p[1] + (t * z * z + c) * p[2]};
}

// Where the end of the rotor axis line (80 along the axis from the centre) lies
// in the view frame, without the gimbal.
Vec axisEnd(const SceneLayout& layout, double a, double b)
{
    Vec p{0, 0, 80};
    // The list is walked backwards because the rotation issued last reaches the point first. The
    // turn by b follows, then the one by a, since the outer frame carries the inner one.
    for (auto t = layout.rotorAxis.rbegin(); t != layout.rotorAxis.rend(); ++t)
        p = rotate(p, t->a, {t->x, t->y, t->z});
    p = rotate(p, sceneDegrees(b), layout.innerFrameAxis);
    return rotate(p, sceneDegrees(a), layout.outerFrameAxis);
}

Vec hodographInView(const SceneLayout& layout, double a, double b)
{
    // No turns by a and b are applied here: hodographPoint already contains them, and just its
    // fixed frame is left to apply.
    const auto q = layout.hodographPoint(a, b);
    Vec p{q[0], q[1], q[2]};
    for (auto t = layout.hodographFrame.rbegin(); t != layout.hodographFrame.rend(); ++t)
        p = rotate(p, t->a, {t->x, t->y, t->z});
    return p;
}

} // namespace

TEST(SceneGeometry, OrthodromeHodographTracesTheEndOfTheAxisLine)
{
    const SceneLayout& layout = orthodrome::sceneLayout();
    for (const auto& [a, b] : {std::pair{0.0, 0.0}, {0.3, -0.2}, {-1.2, 0.7}, {2.5, 1.1}}) {
        const Vec end = axisEnd(layout, a, b), point = hodographInView(layout, a, b);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(point[i], end[i], 1e-3) << a << ' ' << b << ' ' << i;
    }
}

TEST(SceneGeometry, PendulumHodographScalesItsThirdCoordinateByCosAlfa)
{
    const SceneLayout& layout = pendulum::sceneLayout();
    const double a = 0.4, b = 0.3;
    const Vec point = hodographInView(layout, a, b);
    // For a = 0.4 and b = 0.3 the point is about (-29.76, 70.39, 21.78), while the axis line ends
    // at a third coordinate of 23.64.
    EXPECT_NEAR(point[0], -80 * std::sin(a) * std::cos(b), 1e-4);
    EXPECT_NEAR(point[1], 80 * std::cos(a) * std::cos(b), 1e-4);
    EXPECT_NEAR(point[2], 80 * std::cos(a) * std::sin(b), 1e-4);
    // The end of the axis line itself has 80 sin b there: the two part away from a = 0.
    EXPECT_NEAR(axisEnd(layout, a, b)[2], 80 * std::sin(b), 1e-3);
}

TEST(SceneGeometry, HodographHoldsTheSamplesBeforeTheShownOne)
{
    const double alfa[] = {0, 0.1, 0.2, 0.3}, beta[] = {0, 0.05, 0.1, 0.15};
    EXPECT_TRUE(hodographPoints(orthodrome::sceneLayout(), alfa, beta, 0).empty());
    // Shown sample 3 gives the points of samples 0, 1 and 2, so the last one belongs to alfa 0.2
    // and beta 0.1.
    const auto points = hodographPoints(orthodrome::sceneLayout(), alfa, beta, 3);
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(points[2], orthodrome::sceneLayout().hodographPoint(0.2, 0.1));
}
