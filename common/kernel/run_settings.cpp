/*
 * Derives the sampling grid of a run from its three settings. Everything rests on recordInterval,
 * the whole number of steps between records, from which the sample count, the sample times and
 * their spacing follow.
 */
#include "common/kernel/run_settings.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kernel {

std::int64_t recordInterval(const RunSettings& s)
{
    const long double quotient = static_cast<long double>(s.printStep) * 1.0000001 / s.calcStep;
    // Written negated so that NaN (both steps zero) and infinity (only calcStep zero) also land
    // here instead of reaching the cast.
    if (!(quotient < 1e18L))
        return std::numeric_limits<std::int64_t>::max();
    if (!(quotient >= 0.0L))
        return 0;
    return static_cast<std::int64_t>(quotient);
}

std::int64_t expectedSamples(const RunSettings& s, double startTime)
{
    const long double span = static_cast<long double>(s.stopTime) - startTime;
    if (!(span > 0.0L))
        return 1;
    // Steps of 0.25 up to 1 give 4 + 1 = 5; with N = 2 that makes 4 / 2 = 2 records and 3 samples.
    const auto steps = static_cast<std::int64_t>(std::ceil(span / s.calcStep)) + 1;
    const std::int64_t N = recordInterval(s);
    const std::int64_t records = N == 0 ? steps : (steps - 1) / N;
    return 1 + records;
}

long double sampleTime(const RunSettings& s, double startTime, std::int64_t j)
{
    const std::int64_t N = recordInterval(s);
    const std::int64_t steps = N == 0 ? std::max<std::int64_t>(j - 1, 0) : j * N;
    return static_cast<long double>(startTime) + static_cast<long double>(steps) * s.calcStep;
}

double sampleSpacing(const RunSettings& s)
{
    const std::int64_t N = std::max<std::int64_t>(recordInterval(s), 1);
    return static_cast<double>(static_cast<long double>(N) * s.calcStep);
}

} // namespace kernel
