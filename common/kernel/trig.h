// Sine and cosine of a double argument in extended precision, fast for the large
// arguments (frequency times time, thousands of radians) that the models produce.
#pragma once

#include <cmath>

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
}

// The library's extended-precision reduction of large arguments is slow and
// dominated a run's cost; reducing to [-pi/4, pi/4] here first gives the same
// values to the last bit of a double. A zero argument (a zero frequency) needs no
// call at all: sin(+-0) = +-0, cos(+-0) = 1.
inline SinCos sinCosAt(double argument)
{
    using namespace trig_detail;
    if (argument == 0.0)
        return {argument, 1.0L};
    SinCos result;
    const long double x = argument;
    if (!(std::fabs(x) < 1e9L)) {
        ::sincosl(x, &result.sin, &result.cos);   // huge, infinite or NaN
        return result;
    }
    const long double n = std::nearbyint(x * twoOverPi);
    const long double r = ((x - n * piBy2Hi) - n * piBy2Mid) - n * piBy2Lo;
    long double s, c;
    ::sincosl(r, &s, &c);
    switch (static_cast<long long>(n) & 3) {
    case 0: return {s, c};
    case 1: return {c, -s};
    case 2: return {-s, -c};
    default: return {-c, s};
    }
}

} // namespace kernel
