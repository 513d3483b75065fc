/*
 * Judges a run's settings before anything is computed. checkRun applies its tests in a fixed order
 * (settings, allocation, sample count) and the first refusal wins. seriesLength and
 * seriesLengthProblem serve the earlier moment when series are still to be sized: for a usable
 * step the length is two above expectedSamples, so series that long pass the count test for the
 * same settings. sampleSpacingNote refuses nothing and only reports.
 */
#include "common/kernel/run_check.h"

#include <algorithm>
#include <cmath>

#include "common/kernel/series.h"

namespace kernel {

namespace {
// A run beyond this many steps would keep the window frozen for minutes.
constexpr long double kMaxSteps = 2.0e8L;
}

std::optional<RunRefusal> checkRunSettings(const RunSettings& s, double startTime)
{
    using Reason = RunRefusal::Reason;
    auto refused = [&](Reason reason, RunField field) {
        return RunRefusal{.reason = reason, .field = field, .settings = s, .startTime = startTime};
    };
    // The negated comparison catches NaN along with zero and negative steps, since NaN compares
    // false; isfinite is left to catch infinity.
    if (!(s.calcStep > 0.0f) || !std::isfinite(s.calcStep))
        return refused(Reason::calcStepNotPositive, RunField::calcStep);
    if (!(s.printStep > 0.0f) || !std::isfinite(s.printStep))
        return refused(Reason::printStepNotPositive, RunField::printStep);
    if (!std::isfinite(s.stopTime))
        return refused(Reason::timeNotFinite, RunField::stopTime);
    if (!std::isfinite(startTime))
        return refused(Reason::timeNotFinite, RunField::startTime);
    // Bounds both the number of steps and the ratio of the step to the time's
    // magnitude: a step below the time's rounding would never advance it.
    const long double span = std::max({std::fabs(static_cast<long double>(s.stopTime) - startTime),
                                       std::fabs(static_cast<long double>(s.stopTime)),
                                       std::fabs(static_cast<long double>(startTime))});
    // Times far from zero count too: from 1000000 to 1000001 a step of 0.001 makes only 1000
    // steps, yet the ratio is about 1e9 and the run is refused. From 0 to 1000 the same step gives
    // 1e6 and passes.
    if (span / s.calcStep > kMaxSteps)
        return refused(Reason::tooManySteps, RunField::stopTime);
    return std::nullopt;
}

std::optional<RunRefusal> tooManySamples(const RunSettings& s, double start, int capacity)
{
    using Reason = RunRefusal::Reason;
    const std::int64_t samples = expectedSamples(s, start);
    if (samples <= capacity)
        return std::nullopt;
    RunRefusal refusal{.reason = Reason::printStepTooSmall,
                       .field = RunField::printStep,
                       .settings = s,
                       .startTime = start,
                       .samples = samples,
                       .capacity = capacity,
                       .stepsPerRecord = recordInterval(s)};
    // The start is named only when the same settings from 0 would fit the series.
    if (start < 0 && expectedSamples(s, 0) <= capacity) {
        refusal.reason = Reason::startBeforeZero;
        refusal.field = RunField::startTime;
    } else if (static_cast<long double>(refusal.stepsPerRecord) * s.calcStep <
               static_cast<long double>(s.printStep) * (1 - 1e-6L)) {
        // Records N steps apart fall closer together than printStep by more than one part in a
        // million: with N = 2, a step of 0.1 and a printStep of 0.25 they come every 0.2.
        refusal.reason = Reason::printStepNotMultiple;
    }
    return refusal;
}

std::optional<RunRefusal> checkRun(const RunSettings& s, double startTime, const SeriesSet& out)
{
    if (auto refusal = checkRunSettings(s, startTime))
        return refusal;
    // The field stays none, as no setting is to blame.
    if (!out.allocated())
        return RunRefusal{.reason = RunRefusal::Reason::seriesNotAllocated, .settings = s, .startTime = startTime};
    return tooManySamples(s, startTime, out.capacity());
}

std::optional<std::int64_t> seriesLength(const RunSettings& s, double startTime)
{
    if (!(s.calcStep > 0.0f) || !std::isfinite(s.calcStep) || !std::isfinite(startTime))
        return truncatedQuotient(s.stopTime, s.printStep, 100.0L);
    // The steps the run makes, bounded before they are counted in an integer.
    const long double span = static_cast<long double>(s.stopTime) - startTime;
    // Negated so that NaN is turned away as well; the bound keeps the count well inside 64 bits.
    if (!(span / s.calcStep < 1e15L))
        return std::nullopt;
    return expectedSamples(s, startTime) + 2;
}

std::optional<RunRefusal> seriesLengthProblem(const RunSettings& s, double startTime, int seriesCount)
{
    using Reason = RunRefusal::Reason;
    if (!(s.printStep > 0.0f) || !std::isfinite(s.printStep))
        return RunRefusal{.reason = Reason::printStepNotPositive, .field = RunField::printStep, .settings = s};
    if (!(s.stopTime >= 0.0f) || !std::isfinite(s.stopTime))
        return RunRefusal{.reason = Reason::stopTimeNegative, .field = RunField::stopTime, .settings = s};
    const auto length = seriesLength(s, startTime);
    // A count of zero is taken as one to avoid dividing by zero. Ten series cost 80 bytes a
    // sample.
    const std::int64_t maxLength =
        kMaxSeriesBytes / (static_cast<std::int64_t>(sizeof(double)) * std::max(seriesCount, 1));
    if (!length || *length > maxLength)
        return RunRefusal{.reason = Reason::tooManySamples, .field = RunField::printStep, .settings = s};
    return std::nullopt;
}

std::optional<SpacingNote> sampleSpacingNote(const RunSettings& s)
{
    const double spacing = sampleSpacing(s);
    // The tolerance is relative: a printStep of 0.01 allows a spacing off by 1e-8. An unusable
    // step gets no note, as checkRunSettings refuses it.
    if (!(s.calcStep > 0.0f) || !std::isfinite(spacing) ||
        std::fabs(spacing - s.printStep) <= 1e-6 * static_cast<double>(s.printStep))
        return std::nullopt;
    return SpacingNote{.printStep = s.printStep, .calcStep = s.calcStep, .spacing = spacing};
}

} // namespace kernel
