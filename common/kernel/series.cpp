/*
 * Sizes and releases the sample arrays of a run and works out how many samples its times give.
 * Allocation frees the old arrays first, checks the length next and fills last, so a refusal at
 * either stage leaves the set without room. Counts come from one long double division, and a
 * quotient too large or not finite is turned away before the integer cast.
 */
#include "common/kernel/series.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>

namespace kernel {

std::optional<std::int64_t> truncatedQuotient(float stopTime, float printStep, long double extra)
{
    const long double quotient = static_cast<long double>(stopTime) / printStep + extra;
    if (!std::isfinite(quotient) || std::fabs(quotient) > 1e15L)
        return std::nullopt;
    return static_cast<std::int64_t>(quotient);   // truncation toward zero
}

int sampleCountFor(float stopTime, float printStep)
{
    // With stopTime 1 and printStep 0.001f the quotient is about 999.99995, because 0.001f lies
    // slightly above 0.001, so the count is 999.
    const auto count = truncatedQuotient(stopTime, printStep);
    if (!count || *count < 0 || *count > std::numeric_limits<int>::max())
        return 0;
    return static_cast<int>(*count);
}

std::optional<RunRefusal> SeriesSet::allocate(const RunSettings& settings, double startTime)
{
    free();
    if (auto problem = seriesLengthProblem(settings, startTime, count()))
        return problem;
    const std::int64_t length = *seriesLength(settings, startTime);
    try {
        for (auto& s : series_)
            s.assign(static_cast<std::size_t>(length), 0.0);
    } catch (const std::bad_alloc&) {
        // Drops the series already filled before the failing one.
        free();
        return RunRefusal{.reason = RunRefusal::Reason::outOfMemory, .settings = settings, .startTime = startTime};
    }
    capacity_ = static_cast<int>(length);
    sampleCount = sampleCountFor(settings.stopTime, settings.printStep);
    recorded = 0;
    return std::nullopt;
}

void SeriesSet::free()
{
    for (auto& s : series_) {
        s.clear();
        s.shrink_to_fit();
    }
    capacity_ = 0;
    recorded = 0;
}

} // namespace kernel
