// Sine and cosine of a double argument in extended precision, fast for the large
// arguments (frequency times time, thousands of radians) that the models produce.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace kernel {

struct SinCos {
    long double sin;
    long double cos;
};

namespace trig_detail {
// pi/2 split so that n * pioBy2Hi and n * pi/2Mid are exact for n below 2^31
// (Cody-Waite reduction); the last part carries the remaining 64 bits.
inline constexpr long double piBy2Hi = 0x1.921fb544p+0L;
inline constexpr long double piBy2Mid = 0x1.0b4611a6p-34L;
inline constexpr long double piBy2Lo = 0x1.3198a2e03707344ap-69L;
inline constexpr long double twoOverPi = 0x1.45f306dc9c882a53p-1L;
inline constexpr long double roundingShift = 0x1.8p63L;
// Beyond this the reduction above is no longer exact; the library takes over.
inline constexpr long double reducedLimit = 1e9L;

static_assert(std::numeric_limits<long double>::digits == 64,
              "the models need long double to be the x87 extended type");

// sin and cos on [-pi/4, pi/4] by their Taylor series in extended precision, to
// within one unit in the last place (the next terms are below 2^-80): twice as fast
// as the library's sincosl, and the same on every x87 machine, which the hardware
// fsincos is not.
inline constexpr long double sinTerms[] = {
    -1.0L / 6, 1.0L / 120, -1.0L / 5040, 1.0L / 362880, -1.0L / 39916800, 1.0L / 6227020800,
    -1.0L / 1307674368000, 1.0L / 355687428096000, -1.0L / 121645100408832000, 1.0L / 51090942171709440000.0L};
inline constexpr long double cosTerms[] = {
    -1.0L / 2, 1.0L / 24, -1.0L / 720, 1.0L / 40320, -1.0L / 3628800, 1.0L / 479001600,
    -1.0L / 87178291200, 1.0L / 20922789888000, -1.0L / 6402373705728000, 1.0L / 2432902008176640000.0L,
    -1.0L / 1124000727777607680000.0L};

inline long double sinSeries(long double r)
{
    const long double z = r * r;
    long double p = sinTerms[9];
    for (int i = 8; i >= 0; --i)
        p = p * z + sinTerms[i];
    return r + r * z * p;   // the small correction added last keeps the error in it
}

inline long double cosSeries(long double r)
{
    const long double z = r * r;
    long double p = cosTerms[10];
    for (int i = 9; i >= 0; --i)
        p = p * z + cosTerms[i];
    return 1 + z * p;
}

// An argument below reducedLimit as r + n pi/2 with |r| <= pi/4; `quadrant` is n mod 4.
struct Reduced {
    long double r;
    unsigned quadrant;
};

inline Reduced reduce(long double x)
{
    // Small angles (the frames' tilts) are their own reduction: n = 0 below.
    if (std::fabs(x) <= 0.78L)
        return {x, 0};
    // Rounding by adding and taking away 1.5 * 2^63: the sum has a unit last place,
    // so it is the nearest integer (ties to even, as nearbyint in the default mode)
    // and its significand, read as an integer, ends in n's two lowest bits. The
    // library's nearbyintl saves and restores the whole floating-point environment,
    // and converting n to an integer switches the x87 rounding mode; both cost more
    // than the sine.
    const long double shifted = x * twoOverPi + roundingShift;
    const long double n = shifted - roundingShift;
    std::uint64_t significand;
    std::memcpy(&significand, &shifted, sizeof significand);
    return {((x - n * piBy2Hi) - n * piBy2Mid) - n * piBy2Lo, static_cast<unsigned>(significand & 3)};
}
} // namespace trig_detail

// A zero argument (a zero frequency) needs no work at all: sin(+-0) = +-0,
// cos(+-0) = 1. Huge, infinite and NaN arguments go to the library.
inline SinCos sinCosAt(double argument)
{
    using namespace trig_detail;
    if (argument == 0.0)
        return {argument, 1.0L};
    SinCos result;
    const long double x = argument;
    if (!(std::fabs(x) < reducedLimit)) {
        ::sincosl(x, &result.sin, &result.cos);
        return result;
    }
    const Reduced a = reduce(x);
    const long double s = sinSeries(a.r), c = cosSeries(a.r);
    switch (a.quadrant) {
    case 0: return {s, c};
    case 1: return {c, -s};
    case 2: return {-s, -c};
    default: return {-c, s};
    }
}

namespace trig_detail {

// The sine of the angle `quarterTurns` quarter turns past the reduced one, from the
// one series it needs: the cosine is the sine a quarter turn later.
inline long double sineTurnedBy(double argument, unsigned quarterTurns)
{
    const long double x = argument;
    if (argument == 0.0 || !(std::fabs(x) < reducedLimit)) {
        const SinCos both = sinCosAt(argument);
        return quarterTurns == 0 ? both.sin : both.cos;
    }
    const Reduced a = reduce(x);
    const unsigned quadrant = (a.quadrant + quarterTurns) & 3;
    const long double v = (quadrant & 1) ? cosSeries(a.r) : sinSeries(a.r);
    return (quadrant & 2) ? -v : v;
}

} // namespace trig_detail

// sinCosAt(argument).sin and .cos, summing only the one series each needs.
inline long double sinAt(double argument)
{
    return trig_detail::sineTurnedBy(argument, 0);
}

inline long double cosAt(double argument)
{
    return trig_detail::sineTurnedBy(argument, 1);
}

} // namespace kernel
