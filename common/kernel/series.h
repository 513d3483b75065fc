// Result series of a run: one array of samples per recorded quantity, with the
// running extremes of each.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "common/kernel/run_check.h"

namespace kernel {

// Largest, smallest and largest-magnitude sample seen, in single precision.
struct SeriesStats {
    float max = 0.0f;
    float min = 0.0f;
    float maxAbs = 0.0f;

    // Strict comparisons against the stored values: a NaN sample changes nothing.
    void update(double v)
    {
        if (v < min) min = static_cast<float>(v);
        if (v > max) max = static_cast<float>(v);
        const double magnitude = v < 0 ? -v : v;
        if (magnitude > maxAbs) maxAbs = static_cast<float>(magnitude);
    }

    // Starts the statistics from a first sample instead of from 0, 0, 0.
    static SeriesStats startingAt(double v)
    {
        const double magnitude = v < 0 ? -v : v;
        return {static_cast<float>(v), static_cast<float>(v), static_cast<float>(magnitude)};
    }
};

// trunc(stopTime / printStep) formed in extended precision, or nothing when the
// quotient is not a finite number that fits the sample index type.
std::optional<std::int64_t> truncatedQuotient(float stopTime, float printStep, long double extra = 0.0L);

// The number of samples that playback and the views use: trunc(stopTime / printStep),
// 0 where that is not a usable number.
int sampleCountFor(float stopTime, float printStep);

class SeriesSet {
public:
    explicit SeriesSet(int seriesCount) : stats(seriesCount), series_(seriesCount) {}
    SeriesSet(const SeriesSet&) = default;
    SeriesSet& operator=(const SeriesSet&) = default;
    // A moved-from set holds no series and no samples.
    SeriesSet(SeriesSet&& other) noexcept { *this = std::move(other); }
    SeriesSet& operator=(SeriesSet&& other) noexcept
    {
        stats = std::move(other.stats);
        series_ = std::move(other.series_);
        sampleCount = std::exchange(other.sampleCount, 0);
        recorded = std::exchange(other.recorded, 0);
        capacity_ = std::exchange(other.capacity_, 0);
        other.stats.clear();
        other.series_.clear();
        return *this;
    }

    // Gives every series room for the samples a run with these settings from
    // startTime records (seriesLength), zero-filled, and sets sampleCount to
    // trunc(stopTime / printStep) until a run records. Refuses instead when that
    // length is not usable or cannot be allocated; the set is then empty.
    std::optional<RunRefusal> allocate(const RunSettings& settings, double startTime = 0.0);
    void free();

    int count() const { return static_cast<int>(series_.size()); }
    int capacity() const { return capacity_; }
    bool allocated() const { return capacity_ > 0; }

    double* operator[](int i) { return series_[i].data(); }
    const double* operator[](int i) const { return series_[i].data(); }

    std::vector<SeriesStats> stats;
    // The samples the views and playback show: trunc(stopTime / printStep) when the
    // series are made, what the run recorded once it has run.
    int sampleCount = 0;
    int recorded = 0;   // samples the last run wrote, from sample 0

    // The samples the views and playback show, never one the run did not record.
    int shown() const { return sampleCount < recorded ? sampleCount : recorded; }

private:
    std::vector<std::vector<double>> series_;
    int capacity_ = 0;
};

// Upper bound on the memory of one program's series: beyond it a run is refused.
inline constexpr std::int64_t kMaxSeriesBytes = std::int64_t{1} << 30;

} // namespace kernel
