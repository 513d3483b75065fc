/*
 * Checks the direction gyro models by running them on small parameter sets whose outcome is known
 * by symmetry or by a hand formula. Tests start from restingRotor, change only the entries under
 * study and pass the set to runModel, which returns the series, the run report and the progress
 * calls together. In the parameters, `P` holds the settings and constants and `I` the initial
 * state. Series 0 and 1 are the alfa and beta rates, 2 and 3 the angles alfa and beta. Refused
 * settings, sample counts and the oscillation formulas are covered after the motion tests.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/kernel/run_messages.h"
#include "direction_gyro/core/oscillations.h"
#include "orthodrome_sim/model.h"
#include "pendulum_sim/model.h"
#include "tests/case_names.h"

using namespace kernel;

using namespace direction_gyro;

namespace {

// A rotor of inertia 0.02 at rest, no spin, no unbalance, no forcing, no damping.
DirectionGyroParams restingRotor()
{
    // The unbalance factors are set, yet no moment arises until a test also gives unbalanceArm,
    // which multiplies them. A print step of ten calculation steps over 1 s gives 100 samples.
    DirectionGyroParams p;
    p.P[calcStep] = 0.001f;
    p.P[printStep] = 0.01f;
    p.P[stopTime] = 1.0f;
    p.P[rotorInertia] = 0.02f;
    p.P[unbalanceFactor1] = 0.1f;
    p.P[unbalanceFactor2] = 9.81f;
    return p;
}

// Keeps the series beside the report, because the report's `recorded` tells how many of the
// allocated samples are real.
struct Results {
    SeriesSet series{seriesCount};
    DirectionGyroRun run;
    std::vector<int> progress;

    // Largest absolute value of series `i` over the recorded samples only; the spare places after
    // them are not read, and a run that recorded nothing gives 0.
    double peak(int i) const
    {
        double m = 0;
        for (int j = 0; j < run.report.recorded; ++j)
            m = std::max(m, std::fabs(series[i][j]));
        return m;
    }
};

// Runs `Model` with an integrator of its own state size. EXPECT is used since ASSERT cannot leave
// a function that returns a value. Allocation has to succeed for the refused cases too: their
// refusal is looked for in `run.error`.
template <class Model>
Results runModel(const DirectionGyroParams& params)
{
    Results r;
    EXPECT_FALSE(r.series.allocate(runSettingsOf(params), params.I[time0]));
    runge rk(Model::stateSize);
    Model model(params);
    r.run = runDirectionGyro(model, rk, r.series, params, [&](int percent) {
        r.progress.push_back(percent);
        return true;
    });
    return r;
}

} // namespace

TEST(DirectionGyroRun, RecordsEveryTenthStepWithProgressPerSample)
{
    // Sample 0 brings no progress call, so 100 samples give 99 calls, from 1 to 99 percent.
    const Results r = runModel<orthodrome::Model>(restingRotor());
    ASSERT_FALSE(r.run.error);
    EXPECT_EQ(r.series.sampleCount, 100);
    EXPECT_EQ(r.series.capacity(), 103);      // what such a run records, and two to spare
    EXPECT_EQ(r.run.report.recorded, 100);   // t = 0, 0.01, ..., 0.99
    EXPECT_EQ(r.progress.size(), 99u);
    EXPECT_EQ(r.progress.front(), 1);
    EXPECT_EQ(r.progress.back(), 99);
    EXPECT_TRUE(std::is_sorted(r.progress.begin(), r.progress.end()));
    // Index 102 is the last of the 103 places, beyond the 100 recorded.
    EXPECT_EQ(r.series[0][102], 0.0);   // the spare samples stay zero
}

TEST(DirectionGyroRun, FramesStayAtRestWithoutSpinUnbalanceOrForcing)
{
    // Compared with exactly 0.0, without tolerance: with no moment acting, nothing may add even a
    // rounding error to the rates and angles.
    for (const Results& r : {runModel<orthodrome::Model>(restingRotor()), runModel<pendulum::Model>(restingRotor())})
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(r.peak(i), 0.0) << i;
}

TEST(DirectionGyroRun, ForcingAboutTheInnerAxisMovesOnlyTheInnerFrame)
{
    // Without rotor momentum nothing couples the axes, so alfa and its rate must remain exactly
    // zero while beta moves. The moment has its full amplitude, 0.01, at t = 0.
    DirectionGyroParams p = restingRotor();
    p.P[forcedAmpBeta] = 0.01f;
    p.P[forcedFreqBeta] = 3.0f;
    const Results r = runModel<orthodrome::Model>(p);
    EXPECT_GT(r.peak(1), 0.0);
    EXPECT_GT(r.peak(3), 0.0);
    EXPECT_EQ(r.peak(0), 0.0);
    EXPECT_EQ(r.peak(2), 0.0);
    EXPECT_FLOAT_EQ(static_cast<float>(r.series[5][0]), 0.01f);   // series 5: the moment at t = 0
}

TEST(DirectionGyroRun, SpinCouplesTheOuterRateIntoBeta)
{
    // The same outer rate is run twice, and only the rotor momentum differs, so the beta that
    // appears in the second run comes from the gyroscopic coupling.
    DirectionGyroParams p = restingRotor();
    p.I[alfaRate0] = 0.5f;
    const Results still = runModel<orthodrome::Model>(p);
    EXPECT_EQ(still.peak(3), 0.0);
    p.P[rotorMomentum] = 0.4f;
    const Results spinning = runModel<orthodrome::Model>(p);
    EXPECT_GT(spinning.peak(3), 1e-3);
}

TEST(DirectionGyroRun, StatisticsStartFromSampleZero)
{
    // The rate starts at -5 and decays, so -5 occurs in sample 0 alone and statistics that skipped
    // it would miss the minimum. The rate also stays negative, so a maximum that began at 0
    // instead of at the first sample would fail.
    DirectionGyroParams p = restingRotor();
    p.I[alfaRate0] = -5.0f;
    p.P[dampCoefAlfa] = 0.01f;   // the rate decays towards 0
    const Results r = runModel<orthodrome::Model>(p);
    const SeriesStats& s = r.series.stats[0];
    EXPECT_EQ(s.min, -5.0f);
    EXPECT_EQ(s.maxAbs, 5.0f);
    EXPECT_LT(s.max, 0.0f);
    EXPECT_EQ(s.max, static_cast<float>(r.series[0][r.run.report.recorded - 1]));
}

TEST(PendulumRun, UnbalanceDrivesAlfaAwayFromZeroWhileBetaStays)
{
    // Alfa starts off zero and has to grow past its 0.3: the unbalance pushes it further out
    // instead of bringing it back.
    DirectionGyroParams p = restingRotor();
    p.P[unbalanceArm] = 0.01f;
    p.I[alfa0] = 0.3f;
    const Results r = runModel<pendulum::Model>(p);
    EXPECT_GT(r.series[2][r.run.report.recorded - 1], 0.3);
    EXPECT_EQ(r.peak(3), 0.0);

    // `p` keeps the unbalance from above; alfa goes back to 0 so that the tilt is in beta alone.
    p.I[alfa0] = 0.0f;
    p.I[beta0] = 0.2f;
    const Results tiltedBeta = runModel<pendulum::Model>(p);
    EXPECT_GT(tiltedBeta.series[3][tiltedBeta.run.report.recorded - 1], 0.2);
    EXPECT_EQ(tiltedBeta.peak(2), 0.0);

    // The orthodromy indicator's unbalance acts about the inner axis alone.
    p.I[beta0] = 0.0f;
    // Both angles now start at zero, and the unbalance still turns the inner frame, to the
    // negative side.
    const Results orthodrome = runModel<orthodrome::Model>(p);
    EXPECT_LT(orthodrome.series[3][orthodrome.run.report.recorded - 1], 0.0);
    EXPECT_EQ(orthodrome.peak(2), 0.0);
}

TEST(DirectionGyroModels, ReadTheGimbalLinesInTheirOwnRoles)
{
    // The three lines get different values so that a mix-up shows in the sums. The orthodrome
    // model gives Jin = 0.12 and Jout = 0.72, the pendulum one 0.22 and 0.52, from the same
    // parameters.
    DirectionGyroParams p = restingRotor();
    p.P[gimbalLine8] = 0.1f;
    p.P[gimbalLine9] = 0.2f;
    p.P[gimbalLine10] = 0.3f;
    p.P[outerFrameInertia] = 0.4f;
    runge rk(5);
    orthodrome::Model o(p);
    o.start(rk);
    pendulum::Model m(p);
    m.start(rk);
    EXPECT_FLOAT_EQ(o.Jin, 0.02f + 0.1f);                  // line 8: inner frame
    EXPECT_FLOAT_EQ(m.Jin, 0.02f + 0.2f);                  // line 9: inner frame
    EXPECT_FLOAT_EQ(o.Jout, (0.02f + 0.3f) + 0.4f);        // beta = 0: cos-weighted line 10
    EXPECT_FLOAT_EQ(m.Jout, (0.02f + 0.1f) + 0.4f);        // cos-weighted line 8
}

// Time settings the run must refuse, with the exact message expected for them.
struct RefusedCase {
    float calcStep, printStep, stopTime, startTime;
    const char* message;
};

class DirectionGyroRefusal : public testing::TestWithParam<RefusedCase> {};

TEST_P(DirectionGyroRefusal, NeverStartsARunThatCouldNotEndOrWouldOverflow)
{
    DirectionGyroParams p = restingRotor();
    p.P[calcStep] = GetParam().calcStep;
    p.P[printStep] = GetParam().printStep;
    p.P[stopTime] = GetParam().stopTime;
    p.I[time0] = GetParam().startTime;
    const Results r = runModel<orthodrome::Model>(p);
    // Must stop the test here on failure, as the next line dereferences the error.
    ASSERT_TRUE(r.run.error);
    EXPECT_EQ(kernel::messageOf(*r.run.error), GetParam().message);
    // Zero steps shows that the refusal comes before any integration.
    EXPECT_EQ(r.run.report.steps, 0);
}

// Compared letter for letter with the kernel's messages, so a change of wording there has to be
// repeated here.
constexpr const char* kBadStep = "Шаг расчета должен быть положительным числом.";
constexpr const char* kTooManySteps =
    "Шаг расчета слишком мал для заданного времени счета: расчет не завершится за разумное время.";

INSTANTIATE_TEST_SUITE_P(Cases, DirectionGyroRefusal,
                         testing::Values(RefusedCase{0.0f, 0.01f, 1.0f, 0.0f, kBadStep},
                                         RefusedCase{-0.001f, 0.01f, 1.0f, 0.0f, kBadStep},
                                         // From t = -1e6 to 10 in steps of 0.001: 10^9 steps.
                                         RefusedCase{0.001f, 1e6f, 10.0f, -1e6f, kTooManySteps}),
                         [](const testing::TestParamInfo<RefusedCase>& info) {
                             // The index in front keeps names unique, and caseName turns signs and
                             // points into letters: the second case reads
                             // "1_step_m0p001_print_0p01_stop_1_from_0".
                             const RefusedCase& c = info.param;
                             return caseName(info.index, "step", c.calcStep, "print", c.printStep, "stop", c.stopTime,
                                             "from", c.startTime);
                         });

// Time settings that are accepted though their spacing is awkward, and the number of samples they
// must record.
struct SpacingCase {
    float calcStep, printStep, stopTime, startTime;
    int recorded;
};

class DirectionGyroSpacing : public testing::TestWithParam<SpacingCase> {};

// Series are made for what the run records: a print step that is no multiple of the
// step, or a start before 0, records every sample at its true time.
TEST_P(DirectionGyroSpacing, RecordsEverySampleTheRunMakes)
{
    DirectionGyroParams p = restingRotor();
    p.P[calcStep] = GetParam().calcStep;
    p.P[printStep] = GetParam().printStep;
    p.P[stopTime] = GetParam().stopTime;
    p.I[time0] = GetParam().startTime;
    const Results r = runModel<orthodrome::Model>(p);
    ASSERT_FALSE(r.run.error);
    EXPECT_EQ(r.run.report.recorded, GetParam().recorded);
    EXPECT_EQ(r.series.shown(), GetParam().recorded);
    EXPECT_LE(r.run.report.recorded, r.series.capacity());
    // The last sample lies strictly before the stop time: in the first case sample 1428 is at
    // 999.6 s, short of 1000.
    EXPECT_LT(kernel::sampleTime(runSettingsOf(p), p.I[time0], r.run.report.recorded - 1), p.P[stopTime]);
}

// In the first case 1000 / 0.7 = 1428.6, so samples 0 to 1428 fit, 1429 in all. In the second the
// run lasts 101 s from -100 to 1, and a sample every 0.01 s makes 10100.
INSTANTIATE_TEST_SUITE_P(Cases, DirectionGyroSpacing,
                         testing::Values(SpacingCase{0.7f, 1.0f, 1000.0f, 0.0f, 1429},    // N = 1: every 0.7 s
                                         SpacingCase{0.001f, 0.01f, 1.0f, -100.0f, 10100},   // from t = -100
                                         SpacingCase{0.01f, 0.005f, 1.0f, -10.0f, 1102}),    // every step records
                         [](const testing::TestParamInfo<SpacingCase>& info) {
                             const SpacingCase& c = info.param;
                             return caseName(info.index, "step", c.calcStep, "print", c.printStep, "stop", c.stopTime,
                                             "from", c.startTime);
                         });

TEST(DirectionGyroOscillations, NutationAtHOverJAndPrecessionAtMglOverH)
{
    // By hand: nutation is 0.4 / 0.02 = 20 rad/s, and precession 0.05 * 9.81 * 0.04 / 0.4 =
    // 0.04905 rad/s.
    DirectionGyroParams params;
    params.P[rotorMomentum] = 0.4f;
    params.P[rotorInertia] = 0.02f;
    params.P[unbalanceFactor1] = 0.05f;
    params.P[unbalanceFactor2] = 9.81f;
    params.P[unbalanceArm] = 0.04f;
    params.P[forcedFreqBeta] = 3;
    // The list holds the nutation first and the forced oscillation second; precession is not in it
    // and comes from precessionRate.
    const auto list = handFormulas(params, 0.02f, 0.02f, false);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].name, "Нутация H/J");
    EXPECT_NEAR(list[0].omega, 20.0, 1e-5);
    EXPECT_TRUE(list[1].forced);
    EXPECT_NEAR(precessionRate(params), 0.05 * 9.81 * 0.04 / 0.4, 1e-7);
    // The model's own nutation is the formula's, and a step of a tenth of a second
    // cannot follow it.
    const kernel::Dynamics d = orthodrome::program().dynamics(params);
    // Asserted before modes[0] is read; on failure the summary shows what was found.
    ASSERT_FALSE(d.modes.empty()) << kernel::dynamicsSummary(d);
    EXPECT_EQ(d.modes[0].name, "Нутация H/J");
    EXPECT_NEAR(d.modes[0].omega(), 20.0, 0.2);
    // At 20 rad/s a step of 0.1 s spans 2 rad of the oscillation and must bring the warning; 0.001
    // s spans 0.02 rad and must not.
    EXPECT_TRUE(kernel::stepTooLargeWarning(0.1, d, 1));
    EXPECT_FALSE(kernel::stepTooLargeWarning(0.001, d, 1));
    // With frames the nutation slows to H/√(Jα·Jβ).
    params.P[outerFrameInertia] = 0.03f;
    // Unequal inertias enter as a geometric mean: the root of 0.08 * 0.05 is about 0.0632, which
    // gives about 6.32 rad/s instead of 20.
    EXPECT_EQ(handFormulas(params, 0.08f, 0.05f, false)[0].name, "Нутация H/√(Jα·Jβ)");
    EXPECT_NEAR(handFormulas(params, 0.08f, 0.05f, false)[0].omega, 0.4 / std::sqrt(0.08 * 0.05), 1e-5);
}
