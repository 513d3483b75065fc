/*
 * Checks the loop that integrates a model and records a sample of it at each print step. A small
 * model with a known solution, time and an exponential decay, goes through runClock, which
 * allocates the series, runs from a new runge and returns series and report together. Tests
 * compare its sample times, counts and statistics with values worked out by hand. Others cover
 * what precedes a run: the steps between samples, the refusal of unusable settings, and the room
 * the series need. Settings are written as calculation step, print step, stop time.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "common/kernel/run_messages.h"
#include "common/kernel/sampled_run.h"
#include "tests/case_names.h"

using namespace kernel;

namespace {

// Time in component 0 and a decaying value in component 1; records both.
struct ClockModel {
    static constexpr int stateSize = 2;
    static constexpr int seriesCount = 2;
    static constexpr int timeIndex = 0;
    double startValue = 1.0;
    // Component 0 is left as the new runge has it, so the recorded time begins at 0.
    void start(runge& rk) { rk.accum()[1] = startValue; }
    void derivatives(const double* trial, const double*, double* d) const
    {
        // A slope of 1 makes component 0 the sum of the steps taken, so series 0 tells when each
        // sample was made.
        d[0] = 1.0;
        d[1] = -trial[1];
    }
    void record(const runge& rk, double* v) const
    {
        v[0] = rk.accum()[0];
        v[1] = rk.accum()[1];
    }
};

struct ClockRun {
    SeriesSet out{2};
    RunReport report;
};

ClockRun runClock(RunSettings s, StatsStart stats = StatsStart::fromZero, double startValue = 1.0)
{
    ClockRun r;
    // The ASSERT_ macros return without a value, so a function with a result has to use EXPECT_.
    EXPECT_FALSE(r.out.allocate(s));
    runge rk(2);
    ClockModel model{startValue};
    r.report = runSampled(model, rk, r.out, s, stats);
    return r;
}

} // namespace

struct IntervalCase {
    float calcStep, printStep;
    std::int64_t N;
};

class RecordInterval : public testing::TestWithParam<IntervalCase> {};

TEST_P(RecordInterval, IsTheWholeQuotientEvenWhenFloatsLandJustBelowIt)
{
    const auto c = GetParam();
    EXPECT_EQ(recordInterval({c.calcStep, c.printStep, 1.0f}), c.N);
}

// In double arithmetic 7e-4f / 1e-5f is about 69.9999993, which plain truncation would make 69.
// Quotients far from a whole number are still cut: 0.4 / 0.3 gives 1 and 0.005 / 0.01 gives 0.
INSTANTIATE_TEST_SUITE_P(Cases, RecordInterval,
                         testing::Values(IntervalCase{1e-5f, 7e-4f, 70}, IntervalCase{0.001f, 0.01f, 10},
                                         IntervalCase{3e-6f, 3e-5f, 10}, IntervalCase{1e-5f, 1e-5f, 1},
                                         IntervalCase{0.01f, 0.005f, 0}, IntervalCase{0.3f, 0.4f, 1}),
                         [](const testing::TestParamInfo<IntervalCase>& info) {
                             return caseName(info.index, "step", info.param.calcStep, "print", info.param.printStep);
                         });

TEST(SampledRun, SamplesEveryPrintStepAndNeverRecordsTheFinalState)
{
    const ClockRun r = runClock({0.001f, 0.01f, 1.0f});
    EXPECT_EQ(r.out.sampleCount, 100);
    EXPECT_EQ(r.report.recorded, 100);   // t = 0, 0.01, ..., 0.99
    // The time adds up 0.001f, about 4.7e-11 more than 0.001. By sample 99 that makes 4.7e-8, so
    // expecting plain multiples of 0.01 would fail the 1e-12 tolerance.
    for (int j = 0; j < 100; ++j)
        ASSERT_NEAR(r.out[0][j], j * 10 * static_cast<double>(0.001f), 1e-12) << j;
    EXPECT_NEAR(r.out[1][50], std::exp(-r.out[0][50]), 1e-12);
    EXPECT_EQ(r.report.steps, 1000);
}

TEST(SampledRun, PrintStepEqualToCalcStepRecordsEveryStep)
{
    const ClockRun r = runClock({0.01f, 0.01f, 0.1f});
    for (int j = 0; j < r.report.recorded; ++j)
        EXPECT_NEAR(r.out[0][j], j * static_cast<double>(0.01f), 1e-12);
    // Ten steps of 0.01f reach 0.0999999978, just short of 0.1f, so rounding can add a step; hence
    // a lower bound.
    EXPECT_GE(r.report.recorded, 10);
}

TEST(SampledRun, PrintStepBelowCalcStepRepeatsSampleZero)
{
    const ClockRun r = runClock({0.01f, 0.005f, 0.1f});
    EXPECT_EQ(r.out[0][0], r.out[0][1]);
    EXPECT_EQ(r.out[1][0], r.out[1][1]);
}

TEST(SampledRun, ZeroStopTimeMakesNoStepAndKeepsOnlySampleZero)
{
    const ClockRun r = runClock({0.01f, 0.01f, 0.0f});
    EXPECT_EQ(r.report.steps, 0);
    EXPECT_EQ(r.report.recorded, 1);
    EXPECT_EQ(r.out.sampleCount, 1);   // the views show what was recorded
}

TEST(SampledRun, RecordingStopsAtTheEndOfTheSeries)
{
    // Series made for a run to 100 s, a run to 1000 s: recording stops where they end,
    // the run goes on.
    SeriesSet out(2);
    ASSERT_FALSE(out.allocate({0.7f, 1.0f, 100.0f}));
    runge rk(2);
    ClockModel model;
    // 1.0 / 0.7 is cut to an interval of 1, so each of the more than 1400 steps is due a sample,
    // far beyond the room made for 100 s.
    const RunReport report = runSampled(model, rk, out, {0.7f, 1.0f, 1000.0f}, StatsStart::fromZero);
    EXPECT_EQ(report.recorded, out.capacity());
    EXPECT_GT(report.steps, 1400);
}

TEST(SampledRun, StatisticsStartAtZeroOrAtTheFirstSample)
{
    // The decaying value stays positive: from zero its minimum stays 0.
    const ClockRun fromZero = runClock({0.01f, 0.01f, 1.0f}, StatsStart::fromZero, 2.0);
    EXPECT_EQ(fromZero.out.stats[1].min, 0.0f);
    EXPECT_EQ(fromZero.out.stats[1].max, 2.0f);

    // From -5 the value rises towards 0, so a maximum started at zero would stay 0. The final
    // state is higher than the last recorded sample, so the last check also shows that it is not
    // counted.
    const ClockRun fromFirst = runClock({0.01f, 0.01f, 1.0f}, StatsStart::fromFirstSample, -5.0);
    EXPECT_EQ(fromFirst.out.stats[1].min, -5.0f);
    EXPECT_EQ(fromFirst.out.stats[1].maxAbs, 5.0f);
    EXPECT_EQ(fromFirst.out.stats[1].max, static_cast<float>(fromFirst.out[1][fromFirst.report.recorded - 1]));
}

TEST(SeriesStatsTest, NanChangesNothingAndValuesAreStoredInSinglePrecision)
{
    SeriesStats stats;
    stats.update(-3.0);
    // Placed between two numbers, so a NaN that got into an extreme would spoil the update after
    // it.
    stats.update(std::numeric_limits<double>::quiet_NaN());
    stats.update(0.1);
    EXPECT_EQ(stats.min, -3.0f);
    EXPECT_EQ(stats.max, 0.1f);
    EXPECT_EQ(stats.maxAbs, 3.0f);
}

struct RefusalCase {
    RunSettings settings;
    double startTime;
    const char* message;
};

class RefusedSettings : public testing::TestWithParam<RefusalCase> {};

TEST_P(RefusedSettings, AreReportedBeforeTheRunStarts)
{
    const auto c = GetParam();
    const auto refusal = checkRunSettings(c.settings, c.startTime);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(messageOf(*refusal), c.message);
}

constexpr const char* kBadStep = "Шаг расчета должен быть положительным числом.";
constexpr const char* kBadPrintStep = "Шаг печати должен быть положительным числом.";
constexpr const char* kBadTime = "Время счета должно быть конечным числом.";
constexpr const char* kTooManySteps =
    "Шаг расчета слишком мал для заданного времени счета: расчет не завершится за разумное время.";

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
// The run that stops at 1e7 lasts 1 s, about 1000 steps, so its step count is not what refuses it.
// The last row needs about 1e9 steps; its print step of 1e6 keeps the samples few, leaving the
// steps as the reason.
INSTANTIATE_TEST_SUITE_P(Cases, RefusedSettings,
                         testing::Values(RefusalCase{{0.0f, 0.01f, 1.0f}, 0, kBadStep},
                                         RefusalCase{{-1e-3f, 0.01f, 1.0f}, 0, kBadStep},
                                         RefusalCase{{kNan, 0.01f, 1.0f}, 0, kBadStep},
                                         RefusalCase{{kInf, 0.01f, 1.0f}, 0, kBadStep},
                                         RefusalCase{{1e-3f, 0.0f, 1.0f}, 0, kBadPrintStep},
                                         RefusalCase{{1e-3f, 0.01f, kInf}, 0, kBadTime},
                                         RefusalCase{{1e-3f, 0.01f, 1.0f}, kNan, kBadTime},
                                         RefusalCase{{1e-12f, 0.01f, 1.0f}, 0, kTooManySteps},
                                         // A step below the rounding of the time would never advance it.
                                         RefusalCase{{1e-3f, 0.01f, 1e7f}, 1e7 - 1, kTooManySteps},
                                         // A start far before 0 lengthens the run as much as a far end.
                                         RefusalCase{{1e-3f, 1e6f, 10.0f}, -1e6, kTooManySteps}),
                         [](const testing::TestParamInfo<RefusalCase>& info) {
                             const RefusalCase& c = info.param;
                             return caseName(info.index, "step", c.settings.calcStep, "print", c.settings.printStep,
                                             "stop", c.settings.stopTime, "from", c.startTime);
                         });

TEST(RunCheck, AcceptsOrdinarySettings)
{
    EXPECT_FALSE(checkRunSettings({1e-5f, 1e-5f, 0.3f}));
    // A start before 0 is accepted: 3 s at 0.001 make about 3000 steps.
    EXPECT_FALSE(checkRunSettings({0.001f, 0.01f, 1.0f}, -2.0));
}

TEST(SeriesAllocation, RefusesLengthsThatCannotBeHeld)
{
    SeriesSet set(5);
    // A true result means refusal. The set then stays unallocated and can be tried again, as the
    // last call here does.
    EXPECT_TRUE(set.allocate({1e-6f, 1e-6f, 1e6f}));   // 10^12 samples
    EXPECT_FALSE(set.allocated());
    EXPECT_TRUE(set.allocate({0.001f, 0.01f, -1.0f}));
    EXPECT_TRUE(set.allocate({0.001f, 0.0f, 1.0f}));
    // Room for what the run records: samples 0 to 50, and two to spare.
    EXPECT_FALSE(set.allocate({0.001f, 0.01f, 0.5f}));
    EXPECT_EQ(set.capacity(), 53);
    // Sample 50, at the stop time, has room but is left out of the count.
    EXPECT_EQ(set.sampleCount, 50);
}

TEST(ExpectedSamples, BoundsWhatARunRecords)
{
    const RunSettings s{0.001f, 0.01f, 1.0f};
    EXPECT_GE(expectedSamples(s, 0.0), 100);
    EXPECT_LE(expectedSamples(s, 0.0), 101);
    // A start past the stop time makes no step, yet the start state is still a sample.
    EXPECT_EQ(expectedSamples(s, 2.0), 1);
    EXPECT_GE(expectedSamples({0.01f, 0.005f, 1.0f}, 0.0), 101);   // N = 0: every step records
}
