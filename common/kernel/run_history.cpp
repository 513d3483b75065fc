/*
 * Keeps at most one finished run per variant beside the current results, so that two runs can be
 * compared. completed first calls retire, which files the old results under their variant, and
 * only then records the new values and settings. A comparison sets the kept values against the
 * current ones.
 */
#include "common/kernel/run_history.h"

#include <algorithm>
#include <cstring>

namespace kernel {

std::vector<ParameterChange> parameterChanges(std::span<const float> before, std::span<const float> after,
                                              const std::function<const char*(std::size_t)>& identifier)
{
    std::vector<ParameterChange> changes;
    const std::size_t n = std::min(before.size(), after.size());
    // The bits decide, so 0.0 against -0.0 counts as a change although the two compare equal.
    for (std::size_t i = 0; i < n; ++i)
        if (std::memcmp(&before[i], &after[i], sizeof(float)) != 0)
            changes.push_back({identifier(i), before[i], after[i], i});
    return changes;
}

std::optional<KeptRun> keepRun(std::span<const float> values, const RunSettings& settings, SeriesSet&& series,
                               int variant)
{
    // Widened to 64 bits before multiplying: 10 series of 1,000,000 samples take 80,000,000 bytes,
    // under the limit of 268,435,456.
    const std::int64_t bytes =
        static_cast<std::int64_t>(series.capacity()) * series.count() * static_cast<std::int64_t>(sizeof(double));
    if (!series.allocated() || bytes > kMaxKeptSeriesBytes)
        return std::nullopt;
    return KeptRun{{values.begin(), values.end()}, settings, std::move(series), variant};
}

RunHistory::RunHistory(int seriesCount, int variants)
    : series_(seriesCount), previous_(static_cast<std::size_t>(std::max(variants, 1)))
{
}

void RunHistory::completedInPlace(std::span<const float> values, const RunSettings& settings, int variant)
{
    values_.assign(values.begin(), values.end());
    settings_ = settings;
    variant_ = variant;
    computed_ = true;
    ++runs_;
}

void RunHistory::completed(std::span<const float> values, const RunSettings& settings, SeriesSet&& series,
                           int variant)
{
    retire(std::move(series));
    completedInPlace(values, settings, variant);
}

void RunHistory::retire(SeriesSet&& series)
{
    // Done while values_, settings_ and variant_ still describe the old run. One too large to keep
    // empties its variant's slot, so an older run cannot stand in for it.
    if (computed_)
        previous_[static_cast<std::size_t>(variant_)] = keepRun(values_, settings_, std::move(series_), variant_);
    series_ = std::move(series);
    computed_ = false;
}

ComparedRun RunHistory::compared(int variant, const std::function<const char*(std::size_t)>& identifier) const
{
    const auto& previous = previous_[static_cast<std::size_t>(variant)];
    // The series pointer handed out below leads into previous_, so it holds only until that slot
    // is next rewritten.
    if (!computed_ || variant_ != variant || !previous)
        return {};
    return {&previous->series, previous->settings, parameterChanges(previous->values, values_, identifier)};
}

} // namespace kernel
