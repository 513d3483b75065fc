// Both families pass every run through one check: a table program refuses, as a
// direction gyro does, a run that would record past the end of its series.
#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "common/kernel/run_messages.h"
#include "dadidavi/model.h"
#include "gimbal_sim/model.h"
#include "gyroaccel_sim/model.h"
#include "tests/models/model_fixture.h"

using namespace table_family;

TEST(RunCheck, APrintStepThatIsNoMultipleOfTheStepIsRecordedAtItsTrueSpacing)
{
    const InstrumentDescription& instrument = gyroaccel::instrument();
    ParameterSet held(instrument.rows.size(), 0.0f);
    ASSERT_EQ(loadParameterSet(defaultFileOf(instrument), instrument.rows, held).valuesRead,
              static_cast<int>(instrument.rows.size()));
    // A record every 2 steps of 1e-5 s for a print step of 2.5e-5 s: 501 samples to
    // 0.01 s where the print step would give 400.
    held[0] = 1e-5f;
    held[1] = 2.5e-5f;
    held[2] = 0.01f;
    const kernel::RunSettings s = runSettingsOf(held);
    kernel::SeriesSet series(static_cast<int>(instrument.seriesNames.size()));
    ASSERT_FALSE(series.allocate(s));
    kernel::runge rk(instrument.stateSize);
    const InstrumentRun run = runInstrument(instrument, held, rk, series);
    ASSERT_FALSE(run.error);
    EXPECT_EQ(run.report.recorded, 501);
    EXPECT_EQ(series.shown(), 501);   // every view shows them all
    EXPECT_LE(series.recorded, series.capacity());
    // Sample 500 after 1000 steps of the single-precision step.
    EXPECT_EQ(kernel::sampleTime(s, 0, 500), 1000 * static_cast<long double>(1e-5f));
}

namespace {

struct DivergingCase {
    const char* name;
    const InstrumentDescription& (*instrument)();
    std::function<void(ParameterSet&)> edit;
};

void PrintTo(const DivergingCase& c, std::ostream* os) { *os << c.name; }

} // namespace

class DivergingRun : public testing::TestWithParam<DivergingCase> {};

TEST_P(DivergingRun, StopsAtTheFirstSampleThatIsNotFiniteAndKeepsTheOthers)
{
    const DivergingCase& c = GetParam();
    const InstrumentResults r = runInstrumentWith(c.instrument(), c.edit);
    ASSERT_TRUE(r.report.divergedAt) << "the run never stopped being finite";
    const kernel::RunSettings s = runSettingsOf(r.held);
    EXPECT_LT(*r.report.divergedAt, s.stopTime);
    EXPECT_EQ(r.series.recorded, r.report.recorded);
    for (int i = 0; i < r.series.count(); ++i) {
        for (int j = 1; j < r.samples(); ++j)
            ASSERT_TRUE(std::isfinite(r[i][j])) << "series " << i << ", sample " << j;
        EXPECT_TRUE(std::isfinite(r.series.stats[i].max) && std::isfinite(r.series.stats[i].min)) << i;
    }
    // The sample after the last one kept would have been recorded at the divergence.
    EXPECT_NEAR(static_cast<double>(kernel::sampleTime(s, 0, r.samples())), *r.report.divergedAt, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DivergingRun,
    testing::Values(DivergingCase{"DadidaviMassZero", &dadidavi::instrument, [](ParameterSet& p) { p[dadidavi::mass1] = 0.0f; }},
                    DivergingCase{"GyroaccelStiffnessFarTooLarge", &gyroaccel::instrument,
                                  [](ParameterSet& p) { p[gyroaccel::stiffNom] = 1e30f; }},
                    DivergingCase{"GimbalStepFarTooLarge", &gimbal::instrument,
                                  [](ParameterSet& p) {
                                      p[gimbal::calcStep] = 0.01f;
                                      p[gimbal::printStep] = 0.01f;
                                      p[gimbal::stopTime] = 10.0f;
                                  }}),
    [](const testing::TestParamInfo<DivergingCase>& info) { return std::string(info.param.name); });

namespace {

struct FastestCase {
    const InstrumentDescription* instrument;
    const char* fastest;
    double omega;       // as the textbook formula gives it for the shipped values
    const char* mode;   // the model's mode at that frequency, named by what its eigenvector moves
};

} // namespace

class FastestOscillation : public testing::TestWithParam<FastestCase> {};

TEST_P(FastestOscillation, IsTheInstrumentsOwnAndTheShippedStepFollowsIt)
{
    const InstrumentDescription& instrument = *GetParam().instrument;
    ParameterSet held(instrument.rows.size(), 0.0f);
    loadParameterSet(defaultFileOf(instrument), instrument.rows, held);
    const auto list = instrument.oscillations(held);
    const kernel::Oscillation* fastest = kernel::fastestOscillation(list);
    ASSERT_NE(fastest, nullptr);
    EXPECT_EQ(fastest->name, GetParam().fastest);
    EXPECT_NEAR(fastest->omega, GetParam().omega, GetParam().omega * 1e-6);
    // The model's own mode that moves those coordinates: the hand formula holds for it to 1 %.
    const kernel::Dynamics d = dynamicsOf(instrument, held);
    const auto mode = std::ranges::find_if(d.modes, [&](const kernel::Mode& m) { return m.name == GetParam().mode; });
    ASSERT_NE(mode, d.modes.end()) << kernel::dynamicsSummary(d);
    EXPECT_NEAR(mode->omega(), fastest->omega, 0.01 * fastest->omega);
    EXPECT_FALSE(kernel::stepTooLargeWarning(held[0], d, held[2])) << instrument.program;
    EXPECT_TRUE(kernel::stepTooLargeWarning(2 / fastest->omega, d, held[2])) << instrument.program;
}

INSTANTIATE_TEST_SUITE_P(
    Programs, FastestOscillation,
    testing::Values(
        // √(k/m) of the element with the file's additions: 394.384 + 39.4384 g/s² over 10 − 1 µg.
        FastestCase{&gyroaccel::instrument(), "Колебания ЧЭ по X и Y",
                    std::sqrt((394.384 + 39.4384) / (0.00001 - 0.000001)), "Колебания ЧЭ по X и Y"},
        // The element's 197192000 over 5 and the frame's 887364000 over 5 + 17.5: both tuned to 6280 1/s,
        // the frame's stiffness a little lower in single precision.
        FastestCase{&gimbal::instrument(), "Колебания ЧЭ по beta", std::sqrt(197192000.0 / 5),
                    "Колебания ЧЭ по beta (чувствительность)"},
        // Sense stiffness 4.15·m·ω² of the resonance condition: √4.15 times the drive frequency.
        FastestCase{&dadidavi::instrument(), "Колебания ЧЭ 1 по Y", std::sqrt(4.15) * 62800,
                    "Колебания ЧЭ 1 и 2 по Y в фазе (чувствительность)"}),
    [](const testing::TestParamInfo<FastestCase>& info) { return std::string(info.param.instrument->program); });
