// The runs a main window holds: the current one, the one made aside until it
// completes, and per variant the completed run before the current one, with what
// changed between them.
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
    const char* identifier;   // or the caption the window shows, with its unit
    float before;
    float after;
    std::size_t index = 0;    // in the parameter set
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

// The run before the current one as the views compare them; no series when there
// is none to compare with.
struct ComparedRun {
    const SeriesSet* series = nullptr;
    RunSettings settings;
    std::vector<ParameterChange> changes;   // from the previous run to the current
};

// Owns the current results. A first run is made in place into series(); every later
// run is made aside, into a set from aside(), and takes over only when it completes
// (a cancelled or refused run leaves the current results in force). A completed run
// that is replaced or given up is kept as its variant's previous run.
class RunHistory {
public:
    explicit RunHistory(int seriesCount, int variants = 1);

    SeriesSet& series() { return series_; }
    const SeriesSet& series() const { return series_; }
    bool computed() const { return computed_; }
    int variant() const { return variant_; }   // of the current results
    int runs() const { return runs_; }         // completed so far

    // An empty set for a run made aside.
    SeriesSet aside() const { return SeriesSet(series_.count()); }
    // The run made in place into series() completed with these values and settings.
    void completedInPlace(std::span<const float> values, const RunSettings& settings, int variant = 0);
    // A run made aside completed: it becomes the current one.
    void completed(std::span<const float> values, const RunSettings& settings, SeriesSet&& series, int variant = 0);
    // The current results are given up and left without a run (kept when complete);
    // `series` (a refused run's, say) takes their place when given.
    void retire(SeriesSet&& series);
    void retire() { retire(aside()); }

    // The previous run of the current results' variant and what changed since, when
    // `variant` is that variant; the values are named by `identifier`.
    ComparedRun compared(int variant, const std::function<const char*(std::size_t)>& identifier) const;

private:
    SeriesSet series_;
    std::vector<float> values_;   // of the current results
    RunSettings settings_;
    int variant_ = 0;
    bool computed_ = false;
    int runs_ = 0;
    std::vector<std::optional<KeptRun>> previous_;   // per variant
};

} // namespace kernel
