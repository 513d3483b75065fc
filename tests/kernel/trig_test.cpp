#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>
#include <random>

#include <gtest/gtest.h>

#include "common/kernel/trig.h"

using namespace kernel;

namespace {

// Two units in the last place of an extended value of magnitude at most 1.
constexpr long double twoUlps = 0x1p-62L;

bool sameBits(long double a, long double b)
{
    return std::memcmp(&a, &b, 10) == 0;   // the 80 bits of the x87 value
}

// In extended precision: the test macros for nearness work in double.
void expectNear(double x, long double sin, long double cos)
{
    const SinCos ours = sinCosAt(x);
    EXPECT_LE(std::fabs(ours.sin - sin), twoUlps) << x;
    EXPECT_LE(std::fabs(ours.cos - cos), twoUlps) << x;
    // The single-series forms give the very same values.
    EXPECT_TRUE(sameBits(sinAt(x), ours.sin)) << x;
    EXPECT_TRUE(sameBits(cosAt(x), ours.cos)) << x;
}

// sin and cos in extended precision as glibc's sincosl gives them (correct to the
// last place; MinGW's, from the x87 fsincos, is off by up to 1e-12 at 1e9).
struct Reference {
    double x;
    long double sin, cos;
};
const Reference references[] = {
    {0x1.56e1fc2f8f359p-997, 0xa.b70fe17c79ac8p-1000L, 0x8p-3L},
    {0x1p-1, 0xf.57743a2582f7f44p-5L, 0xe.0a94032dbea7ceep-4L},
    {0x1.8f5c28f5c28f6p-1, 0xb.40a1eb96a6723ddp-4L, 0xb.5fe6dfc0bdfd2a5p-4L},
    {0x1.921fb54442d18p-1, 0xb.504f333f9de62f5p-4L, 0xb.504f333f9de6614p-4L},
    {0x1.947ae147ae148p-1, 0xb.5d9b649a3e47144p-4L, 0xb.42f34e42b4d7822p-4L},
    {0x1p+0, 0xd.76aa47848677021p-4L, 0x8.a51407da8345c92p-4L},
    {0x1.921fb54442d18p+0, 0x8p-3L, 0x8.d313198a2e03707p-57L},
    {0x1.921fb54442d18p+1, 0x8.d313198a2e03707p-56L, -0x8p-3L},
    {0x1.2d97c7f3321d2p+2, -0x8p-3L, -0xd.3c9ca64f450528bp-56L},
    {0x1.921fb54442d18p+2, -0x8.d313198a2e03707p-55L, 0x8p-3L},
    {0x1.8p+1, 0x9.081c36db6aada79p-6L, -0xf.d7025f42f2e9308p-4L},
    {0x1.9p+6, -0x8.1a12dbc626dc038p-4L, 0xd.cc0edfb32fefb2p-4L},
    {0x1.81cd6c8b43958p+13, -0xb.43eac484ba5296ap-4L, 0xb.5ca61ddf125be36p-4L},
    {0x1.e84808p+19, -0xd.bddeab7b245bf9dp-7L, 0xf.e853cedc1f73e3bp-4L},
    {0x1.7d784p+28, 0xf.f1d4c00c931cfd5p-4L, 0xa.a3306ac029ccc73p-7L},
    {0x1.dcd630cp+29, -0xc.58f8d1205d1c482p-5L, 0xe.c2cb20eb96df446p-4L},
};

} // namespace

TEST(Trigonometry, AgreesWithCorrectValuesInEveryQuadrantAndAtTheEdgesOfTheReduction)
{
    for (const Reference& r : references) {
        expectNear(r.x, r.sin, r.cos);
        expectNear(-r.x, -r.sin, r.cos);
    }
    // Beyond the reduction the library answers, the single series forms alike.
    for (double x : {1e9, -3e9, 1e300}) {
        EXPECT_TRUE(sameBits(sinAt(x), sinCosAt(x).sin)) << x;
        EXPECT_TRUE(sameBits(cosAt(x), sinCosAt(x).cos)) << x;
    }
#ifdef __GLIBC__
    // Frequency times time over a long run: a sweep through every quadrant.
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> argument(-2e4, 2e4);
    for (int i = 0; i < 20000; ++i) {
        const double x = argument(random);
        long double s, c;
        ::sincosl(static_cast<long double>(x), &s, &c);
        expectNear(x, s, c);
    }
#endif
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
