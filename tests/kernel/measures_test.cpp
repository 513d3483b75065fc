#include <cmath>
#include <numbers>
#include <vector>

#include <gtest/gtest.h>

#include "common/kernel/measures.h"

using namespace kernel;

TEST(CurveMeasures, OfASineOverSomePeriodsAreItsOwn)
{
    // 3 + 2 sin(2π·7.3 t) for 1.1 s at 1 ms: 8 periods and a part.
    std::vector<double> v;
    for (int i = 0; i <= 1100; ++i)
        v.push_back(3 + 2 * std::sin(2 * std::numbers::pi * 7.3 * i * 0.001 + 0.4));
    const CurveMeasures m = measureCurve(v, 0.001);
    EXPECT_NEAR(m.max, 5, 1e-3);
    EXPECT_NEAR(m.min, 1, 1e-3);
    EXPECT_NEAR(m.amplitude, 2, 1e-3);
    EXPECT_NEAR(m.mean, 3, 0.02);   // a part period off the whole ones
    EXPECT_EQ(m.final, v.back());
    ASSERT_TRUE(m.frequencyHz);
    EXPECT_NEAR(*m.frequencyHz, 7.3, 7.3 * 1e-4);
}

TEST(CurveMeasures, NoFrequencyForLessThanAPeriodAFlatCurveOrNothing)
{
    std::vector<double> half;
    for (int i = 0; i <= 100; ++i)
        half.push_back(std::sin(std::numbers::pi * i / 100.0));
    EXPECT_FALSE(measureCurve(half, 0.01).frequencyHz);
    const std::vector<double> flat(50, 2.5);
    const CurveMeasures m = measureCurve(flat, 0.01);
    EXPECT_EQ(m.amplitude, 0);
    EXPECT_EQ(m.mean, 2.5);
    EXPECT_FALSE(m.frequencyHz);
    EXPECT_FALSE(measureCurve({}, 0.01).frequencyHz);
}

TEST(CurveMeasures, NoiseAroundTheMeanAddsNoCrossings)
{
    // A 5 Hz sine with a ripple of 3 % at 400 Hz: the ripple crosses the mean many
    // times near each zero, but counts once.
    std::vector<double> v;
    for (int i = 0; i < 2000; ++i) {
        const double t = i * 0.0005;
        v.push_back(std::sin(2 * std::numbers::pi * 5 * t) + 0.03 * std::sin(2 * std::numbers::pi * 400 * t));
    }
    ASSERT_TRUE(measureCurve(v, 0.0005).frequencyHz);
    EXPECT_NEAR(*measureCurve(v, 0.0005).frequencyHz, 5, 0.01);
}
