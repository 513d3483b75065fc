#include <cmath>

#include "gimbal_sim/model.h"
#include "model_fixture.h"

using namespace gimbal;

TEST(GimbalModel, NominalSetHasNoDriftAndKeepsTheStartAmplitude)
{
    const auto r = runInstrumentWith(instrument());
    EXPECT_EQ(peak(r, 4), 0.0);
    EXPECT_GT(peak(r, 1), 0.0);
    EXPECT_LT(peak(r, 1), Model::startAmplitude);
    for (int i = 0; i < seriesCount; ++i)
        EXPECT_EQ(r[i][0], 0.0);
}

TEST(GimbalModel, WithoutBaseRateBetaStaysAtRestWhileAlfaIsDriven)
{
    const auto r = runInstrumentWith(instrument(), [](ParameterSet& p) { p[baseRate] = 0.0f; });
    EXPECT_EQ(peak(r, 0), 0.0);
    EXPECT_EQ(peak(r, 2), 0.0);
    EXPECT_GT(peak(r, 1), 1e-4);
}

TEST(GimbalModel, BaseRateCouplesAlfaIntoBeta)
{
    const auto r = runInstrumentWith(instrument());
    EXPECT_GT(peak(r, 0), 0.0);
}

TEST(GimbalModel, FrameMassEntersNothing)
{
    const auto a = runInstrumentWith(instrument(), [](ParameterSet& p) { p[massFrame] = 0.0f; });
    const auto b = runInstrumentWith(instrument(), [](ParameterSet& p) { p[massFrame] = 5.0f; });
    for (int i = 0; i < seriesCount; ++i)
        for (int j = 0; j < a.samples(); ++j)
            ASSERT_EQ(a[i][j], b[i][j]);
}

TEST(GimbalModel, DriftIsScaledByTheRunningAmplitudeOfAlfa)
{
    // An inertia change about Y gives a drift; a larger driving moment makes alfa
    // exceed the start amplitude, which then grows with it.
    auto withChange = [](float torque) {
        return [torque](ParameterSet& p) {
            p[dInertiaElemY] = 0.1f;
            p[torqueAmp] = torque;
        };
    };
    const auto small = runInstrumentWith(instrument(), withChange(120000.0f));
    EXPECT_GT(peak(small, 4), 0.0);

    const auto large = runInstrumentWith(instrument(), withChange(1.2e7f));
    ASSERT_GT(peak(large, 1), Model::startAmplitude);
    Model model(large.held);
    runge rk(Model::stateSize);
    SeriesSet out(seriesCount);
    ASSERT_FALSE(out.allocate(large.held[stopTime], large.held[printStep]));
    runSampled(model, rk, out, runSettingsOf(large.held), StatsStart::fromZero);
    EXPECT_GE(model.amplitude(), peak(large, 1));
}
