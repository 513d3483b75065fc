#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>
#include <random>

#include <gtest/gtest.h>

#include "trig.h"

using namespace kernel;

namespace {

// Two units in the last place of an extended value of magnitude at most 1.
constexpr long double twoUlps = 0x1p-62L;

bool sameBits(long double a, long double b)
{
    return std::memcmp(&a, &b, 10) == 0;   // the 80 bits of the x87 value
}

void expectNearLibrary(double x)
{
    long double s, c;
    ::sincosl(static_cast<long double>(x), &s, &c);
    const SinCos ours = sinCosAt(x);
    // In extended precision: the test macros for nearness work in double.
    EXPECT_LE(std::fabs(ours.sin - s), twoUlps) << x;
    EXPECT_LE(std::fabs(ours.cos - c), twoUlps) << x;
    // The single-series forms give the very same values.
    EXPECT_TRUE(sameBits(sinAt(x), ours.sin)) << x;
    EXPECT_TRUE(sameBits(cosAt(x), ours.cos)) << x;
}

} // namespace

TEST(Trigonometry, AgreesWithTheLibraryInEveryQuadrantAndAtTheEdgesOfTheReduction)
{
    const double pi = std::numbers::pi;
    for (double x : {1e-300, 0.5, 0.78, 0.7853981633974483, 0.79, 1.0, pi / 2, pi, 1.5 * pi, 2 * pi, 3.0, 100.0,
                     12345.678, 1e6 + 0.25, 4.0e8, 9.99999e8, 1e9, 3e9, 1e300})
        for (double sign : {1.0, -1.0})
            expectNearLibrary(sign * x);
    // Frequency times time over a long run: a sweep through every quadrant.
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> argument(-2e4, 2e4);
    for (int i = 0; i < 20000; ++i)
        expectNearLibrary(argument(random));
}

TEST(Trigonometry, ZeroInfinityAndNaN)
{
    EXPECT_TRUE(sameBits(sinCosAt(0.0).sin, 0.0L));
    EXPECT_TRUE(std::signbit(sinCosAt(-0.0).sin));
    EXPECT_EQ(sinCosAt(-0.0).cos, 1.0L);
    EXPECT_EQ(cosAt(0.0), 1.0L);
    EXPECT_TRUE(std::signbit(sinAt(-0.0)));
    for (double bad : {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
        EXPECT_TRUE(std::isnan(sinCosAt(bad).sin));
        EXPECT_TRUE(std::isnan(sinAt(-bad)));
        EXPECT_TRUE(std::isnan(cosAt(bad)));
    }
}

TEST(Trigonometry, SmallAnglesNeedNoReduction)
{
    // Below pi/4 the result is the series of the argument itself: odd and even.
    for (double x : {1e-9, 0.001, 0.3, 0.7799}) {
        EXPECT_TRUE(sameBits(sinAt(-x), -sinAt(x))) << x;
        EXPECT_TRUE(sameBits(cosAt(-x), cosAt(x))) << x;
    }
}
