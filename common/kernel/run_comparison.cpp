/*
 * Finds which parameter values changed between two runs, and packs a finished run for later
 * comparison, taking over its series only when they are small enough.
 */
#include "common/kernel/run_comparison.h"

#include <algorithm>
#include <cstring>

namespace kernel {

std::vector<ParameterChange> parameterChanges(std::span<const float> before, std::span<const float> after,
                                              const std::function<const char*(std::size_t)>& identifier)
{
    std::vector<ParameterChange> changes;
    const std::size_t n = std::min(before.size(), after.size());
    // Comparing bits also makes 0.0 and -0.0 a change.
    for (std::size_t i = 0; i < n; ++i)
        if (std::memcmp(&before[i], &after[i], sizeof(float)) != 0)
            changes.push_back({identifier(i), before[i], after[i]});
    return changes;
}

std::optional<KeptRun> keepRun(std::span<const float> values, const RunSettings& settings, SeriesSet&& series,
                               int variant)
{
    // Widened before multiplying, so that a large sample count cannot overflow a 32-bit product.
    const std::int64_t bytes =
        static_cast<std::int64_t>(series.capacity()) * series.count() * static_cast<std::int64_t>(sizeof(double));
    if (!series.allocated() || bytes > kMaxKeptSeriesBytes)
        return std::nullopt;
    // The series are moved only here; when nothing is returned they stay with the caller.
    return KeptRun{{values.begin(), values.end()}, settings, std::move(series), variant};
}

} // namespace kernel
