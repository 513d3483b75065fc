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

TEST(CurveMeasures, NoFrequencySaysWhy)
{
    std::vector<double> half, ramp;
    for (int i = 0; i <= 100; ++i) {
        half.push_back(std::sin(std::numbers::pi * i / 100.0));
        ramp.push_back(0.3 + 0.0123 * i);
    }
    const std::vector<double> flat(50, 2.5);
    struct Case {
        const char* name;
        std::vector<double> values;
        NoFrequency why;
    };
    for (const Case& c : {Case{"half a period", half, NoFrequency::lessThanAPeriod},
                          Case{"a pure ramp", ramp, NoFrequency::trendOnly}, Case{"flat", flat, NoFrequency::flat},
                          Case{"nothing", {}, NoFrequency::flat}}) {
        const CurveMeasures m = measureCurve(c.values, 0.01);
        EXPECT_FALSE(m.frequencyHz) << c.name;
        EXPECT_EQ(m.noFrequency, c.why) << c.name;
    }
    EXPECT_EQ(measureCurve(flat, 0.01).amplitude, 0);
    EXPECT_EQ(measureCurve(flat, 0.01).mean, 2.5);
}

TEST(CurveMeasures, ASineOnARampIsTimedAboutTheRamp)
{
    // 2.2 Hz of amplitude 0.05 on a ramp rising 1.5 a second: the ramp crosses its own
    // mean once, the sine 2.2 times a second about the ramp.
    std::vector<double> v;
    for (int i = 0; i <= 4000; ++i) {
        const double t = i * 0.001;
        v.push_back(0.2 + 1.5 * t + 0.05 * std::sin(2 * std::numbers::pi * 2.2 * t + 1));
    }
    const CurveMeasures m = measureCurve(v, 0.001);
    ASSERT_TRUE(m.frequencyHz);
    EXPECT_NEAR(*m.frequencyHz, 2.2, 2.2 * 1e-4);
    EXPECT_FALSE(m.noFrequency);
    EXPECT_NEAR(m.amplitude, (v.back() - v.front()) / 2, 0.05);   // the extremes are the curve's own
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
