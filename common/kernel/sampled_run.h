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
#include <string>
#include <utility>

#include "common/kernel/runge.h"
#include "common/kernel/series.h"

namespace kernel {

struct RunSettings {
    float calcStep = 0.0f;
    float printStep = 0.0f;
    float stopTime = 0.0f;
};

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

// What a student is told of a run that stopped being finite at `t` (seconds).
std::string divergenceMessage(double t);

// Told the time of every recorded sample; returns false to stop the run there.
using RunProgress = std::function<bool(double t)>;

// Steps between records: trunc(printStep * 1.0000001 / calcStep). The factor keeps
// N from falling one short when the single-precision quotient lands just below a
// whole number (1e-5 and 7e-4 give 70, not 69).
std::int64_t recordInterval(const RunSettings& s);

// Refuses settings under which a run could never end or would take unreasonably
// many steps: a message in Russian, or nothing when the run may go ahead.
std::optional<std::string> checkRunSettings(const RunSettings& s, double startTime = 0.0);

// Why a run from `start` would record more samples than `capacity`, naming the
// cause (a start before 0, a print step that is no multiple of the step), or
// nothing when it would not.
std::optional<std::string> tooManySamples(const RunSettings& s, double start, int capacity);

// The one check before every run of every program: refuses a run from startTime
// into `out` whose settings checkRunSettings refuses, that has no series, or that
// would record past their end. A message in Russian, or nothing.
std::optional<std::string> checkRun(const RunSettings& s, double startTime, const SeriesSet& out);

// Samples (sample 0 included) that a run from startTime records, one more step
// allowed for the rounding of the accumulated time.
std::int64_t expectedSamples(const RunSettings& s, double startTime);

// The time at which sample j is recorded: every N steps of calcStep from the start;
// with N = 0 every step records, sample 1 repeating the start.
long double sampleTime(const RunSettings& s, double startTime, std::int64_t j);

// The time between recorded samples, N calcStep (calcStep when every step records):
// printStep itself only when printStep is a whole multiple of calcStep.
double sampleSpacing(const RunSettings& s);
// When that spacing is not printStep, a sentence in Russian that says so; otherwise
// nothing.
std::optional<std::string> sampleSpacingNote(const RunSettings& s);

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

template <SampledModel Model, class Progress>
RunReport runSampled(Model& model, runge& rk, SeriesSet& out, const RunSettings& s,
                     StatsStart statsStart, Progress&& progress)
{
    static_assert(Model::seriesCount > 0);
    constexpr int T = Model::timeIndex;
    RunReport report;
    const int capacity = out.capacity();
    if (capacity < 1 || out.count() != Model::seriesCount || rk.size() != Model::stateSize)
        return report;

    std::fill(rk.accum().begin(), rk.accum().end(), 0.0);
    model.start(rk);

    double values[Model::seriesCount];
    // Finite as the statistics and the views hold numbers: in single precision.
    auto finite = [&values] {
        for (double v : values)
            if (!(std::fabs(v) <= std::numeric_limits<float>::max()))
                return false;
        return true;
    };
    model.record(rk, values);
    for (int i = 0; i < Model::seriesCount; ++i) {
        out[i][0] = values[i];
        // Statistics over finite samples only.
        const bool held = std::fabs(values[i]) <= std::numeric_limits<float>::max();
        if (statsStart == StatsStart::fromZero || !held) {
            out.stats[i] = SeriesStats{};
            if (held)
                out.stats[i].update(values[i]);
        } else {
            out.stats[i] = SeriesStats::startingAt(values[i]);
        }
    }
    if (!finite()) {
        report.divergedAt = rk.accum()[T];
        out.recorded = report.recorded = 1;
        return report;
    }

    // N is the same at every step, so it is formed once.
    const std::int64_t N = recordInterval(s);
    const double h = s.calcStep;
    const double stopTime = s.stopTime;
    std::int64_t sinceRecord = 0;
    int j = 1;
    // The float stopTime widens exactly, so this is the comparison in extended
    // precision; a NaN time ends the loop.
    while (rk.accum()[T] < stopTime) {
        if (sinceRecord >= N) {
            sinceRecord = 0;
            if (j < capacity) {   // never past the end of a series
                model.record(rk, values);
                if (!finite()) {
                    report.divergedAt = rk.accum()[T];
                    break;
                }
                for (int i = 0; i < Model::seriesCount; ++i) {
                    out[i][j] = values[i];
                    out.stats[i].update(values[i]);
                }
                ++j;
                // A progress callback that returns a flag may stop the run.
                if constexpr (std::is_convertible_v<std::invoke_result_t<Progress&, double>, bool>) {
                    if (!progress(rk.accum()[T])) {
                        report.interrupted = true;
                        break;
                    }
                } else {
                    progress(rk.accum()[T]);
                }
            }
        }
        rk.step([&model](const double* trial, const double* accum, double* d) { model.derivatives(trial, accum, d); },
                h);
        ++sinceRecord;
        ++report.steps;
    }
    out.recorded = j;
    report.recorded = j;
    return report;
}

template <SampledModel Model>
RunReport runSampled(Model& model, runge& rk, SeriesSet& out, const RunSettings& s, StatsStart statsStart)
{
    return runSampled(model, rk, out, s, statsStart, [](double) {});
}

} // namespace kernel
