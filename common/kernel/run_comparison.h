// Comparing a run with the one before it: which parameters changed, and the earlier
// run kept with its values, settings and series.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "common/kernel/sampled_run.h"
#include "common/kernel/series.h"

namespace kernel {

struct ParameterChange {
    const char* identifier;
    float before;
    float after;
};

// The parameters whose values differ, in order. Values are compared bit for bit,
// so a NaN left in place is no change. Sets of different lengths compare over the
// shorter one.
std::vector<ParameterChange> parameterChanges(std::span<const float> before, std::span<const float> after,
                                              const std::function<const char*(std::size_t)>& identifier);

// A completed run as it is kept for comparison: the values it was made with, in file
// order, its settings, its series, and which variant of the program made it.
struct KeptRun {
    std::vector<float> values;
    RunSettings settings;
    SeriesSet series{0};
    int variant = 0;
};

// Series larger than this are not kept: the memory of two such runs would be the
// price of a comparison few would look at.
inline constexpr std::int64_t kMaxKeptSeriesBytes = std::int64_t{256} << 20;

// The kept run when `series` is small enough to keep, else nothing.
std::optional<KeptRun> keepRun(std::span<const float> values, const RunSettings& settings, SeriesSet&& series,
                               int variant = 0);

} // namespace kernel
