// The sampled run: drives a model with `runge` from its start state until the time
// reaches stopTime, recording every N steps into a SeriesSet.
#pragma once

#include <algorithm>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <limits>
#include <optional>
#include <utility>

#include "common/kernel/runge.h"
#include "common/kernel/run_check.h"
#include "common/kernel/run_settings.h"
#include "common/kernel/series.h"

namespace kernel {

// How the statistics begin: the table-window programs start them at 0, 0, 0 and
// then apply sample 0; the direction-gyro programs start them from sample 0 itself.
enum class StatsStart { fromZero, fromFirstSample };

struct RunReport {
    std::int64_t steps = 0;
    int recorded = 0;
    bool interrupted = false;   // the progress callback asked to stop
    // The solution stopped being finite (or beyond single precision, where the
    // statistics and views hold it): the time of the first such sample, which is not
    // recorded (the run ends there; sample 0 is kept whatever it is).
    std::optional<double> divergedAt;
};

// Told the time of every recorded sample; returns false to stop the run there.
using RunProgress = std::function<bool(double t)>;

// What the sampled run needs of a model.
template <class M>
concept SampledModel = requires(M model, const M& constModel, runge& rk, const double* state, double* out) {
    { M::stateSize } -> std::convertible_to<int>;     // components of the state
    { M::seriesCount } -> std::convertible_to<int>;   // recorded series
    { M::timeIndex } -> std::convertible_to<int>;     // the state component holding t
    model.start(rk);                                  // run constants; start values into accum
    model.derivatives(state, state, out);             // d/dt at trial, given accum
    constModel.record(std::as_const(rk), out);        // one sample of every series
};

// The loop of a sampled run: from the model's start values at time 0 (its time
// component as the model leaves it), one step of calcStep after another while the
// time is below stopTime, the observer shown the state every N steps; the observer
// is shown the start first, and either may stop the run by returning false.
// Returns the steps made.
template <SampledModel Model, class Observer>
std::int64_t integrateSampled(Model& model, runge& rk, const RunSettings& s, Observer& observer)
{
    constexpr int T = Model::timeIndex;
    std::fill(rk.accum().begin(), rk.accum().end(), 0.0);
    model.start(rk);
    if (!observer.start(rk))
        return 0;
    // N is the same at every step, so it is formed once.
    const std::int64_t N = recordInterval(s);
    const double h = s.calcStep;
    const double stopTime = s.stopTime;
    std::int64_t sinceRecord = 0, steps = 0;
    // The float stopTime widens exactly, so this is the comparison in extended
    // precision; a NaN time ends the loop.
    while (rk.accum()[T] < stopTime) {
        if (sinceRecord >= N) {
            sinceRecord = 0;
            if (!observer(rk))
                break;
        }
        rk.step([&model](const double* trial, const double* accum, double* d) { model.derivatives(trial, accum, d); },
                h);
        ++sinceRecord;
        ++steps;
    }
    return steps;
}

// The observer that keeps a run's results: each sample of every series into a
// SeriesSet (never past its end) with its statistics, the check that the solution
// is still finite, and the progress report, which may stop the run.
template <SampledModel Model, class Progress>
class SeriesRecorder {
public:
    SeriesRecorder(const Model& model, SeriesSet& out, StatsStart statsStart, Progress& progress, RunReport& report)
        : model_(model), out_(out), statsStart_(statsStart), progress_(progress), report_(report),
          capacity_(out.capacity())
    {
    }

    // Sample 0, whatever it is; false when it is not finite.
    bool start(const runge& rk)
    {
        model_.record(rk, values_);
        for (int i = 0; i < Model::seriesCount; ++i) {
            out_[i][0] = values_[i];
            // Statistics over finite samples only.
            const bool held = std::fabs(values_[i]) <= std::numeric_limits<float>::max();
            if (statsStart_ == StatsStart::fromZero || !held) {
                out_.stats[i] = SeriesStats{};
                if (held)
                    out_.stats[i].update(values_[i]);
            } else {
                out_.stats[i] = SeriesStats::startingAt(values_[i]);
            }
        }
        if (!finite()) {
            report_.divergedAt = rk.accum()[Model::timeIndex];
            return false;
        }
        return true;
    }

    // Sample j at a record; false when the run stops there (diverged, or asked to).
    bool operator()(const runge& rk)
    {
        if (recorded_ >= capacity_)
            return true;   // the series are full: the run goes on to its end unrecorded
        model_.record(rk, values_);
        if (!finite()) {
            report_.divergedAt = rk.accum()[Model::timeIndex];
            return false;
        }
        for (int i = 0; i < Model::seriesCount; ++i) {
            out_[i][recorded_] = values_[i];
            out_.stats[i].update(values_[i]);
        }
        ++recorded_;
        // A progress callback that returns a flag may stop the run.
        if constexpr (std::is_convertible_v<std::invoke_result_t<Progress&, double>, bool>) {
            if (!progress_(rk.accum()[Model::timeIndex])) {
                report_.interrupted = true;
                return false;
            }
        } else {
            progress_(rk.accum()[Model::timeIndex]);
        }
        return true;
    }

    int recorded() const { return recorded_; }

private:
    // Finite as the statistics and the views hold numbers: in single precision.
    bool finite() const
    {
        for (double v : values_)
            if (!(std::fabs(v) <= std::numeric_limits<float>::max()))
                return false;
        return true;
    }

    const Model& model_;
    SeriesSet& out_;
    StatsStart statsStart_;
    Progress& progress_;
    RunReport& report_;
    int capacity_;
    int recorded_ = 1;   // sample 0 is written by start()
    double values_[Model::seriesCount];
};

// The sampled run: the loop above with a SeriesRecorder into `out`.
template <SampledModel Model, class Progress>
RunReport runSampled(Model& model, runge& rk, SeriesSet& out, const RunSettings& s, StatsStart statsStart,
                     Progress&& progress)
{
    static_assert(Model::seriesCount > 0);
    RunReport report;
    if (out.capacity() < 1 || out.count() != Model::seriesCount || rk.size() != Model::stateSize)
        return report;
    SeriesRecorder<Model, std::remove_reference_t<Progress>> recorder(model, out, statsStart, progress, report);
    report.steps = integrateSampled(model, rk, s, recorder);
    // The views and playback show what the run recorded, whatever the print step.
    out.sampleCount = out.recorded = report.recorded = recorder.recorded();
    return report;
}

template <SampledModel Model>
RunReport runSampled(Model& model, runge& rk, SeriesSet& out, const RunSettings& s, StatsStart statsStart)
{
    return runSampled(model, rk, out, s, statsStart, [](double) {});
}

} // namespace kernel
