#include <cmath>

#include "gimbal_sim/model.h"
#include "tests/models/model_fixture.h"

using namespace kernel;
using namespace table_family;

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

TEST(GimbalModel, BaseRateCouplesAlfaIntoBetaThroughTheGyroscopicMoment)
{
    // Plate (beta) in a frame (alfa) on a base turning at W: the frame's rate gives the
    // plate the gyroscopic moment -(Jx + Jy - Jz) W alfa', the plate's rate gives the
    // frame +(Jx + Jy - Jz) W beta'; centrifugal terms soften both springs. Checked
    // against a separate RK4 integration of those equations at the same step.
    const auto r = runInstrumentWith(instrument());
    const ParameterSet& p = r.held;
    const long double Jx = p[inertiaElemX], Jy = p[inertiaElemY], Jz = p[inertiaElemZ];
    const long double Fx = p[inertiaFrameX], Fy = p[inertiaFrameY], Fz = p[inertiaFrameZ];
    const long double W = p[baseRate], M0 = p[torqueAmp], w = p[torqueFreq];
    const long double gyroscopic = (Jx + Jy - Jz) * W;
    auto textbook = [&](long double t, const std::array<long double, 4>& s) {   // beta, alfa, beta', alfa'
        return std::array<long double, 4>{
            s[2], s[3],
            (-p[dampBeta] * s[2] - (p[stiffElem] - (Jx - Jz) * W * W) * s[0] - gyroscopic * s[3]) / Jy,
            (M0 * std::cos(w * t) - p[dampAlfa] * s[3] - (p[stiffFrame] - (Jy + Fy - Jz - Fz) * W * W) * s[1]
             + gyroscopic * s[2]) / (Jx + Fx)};
    };
    const int N = static_cast<int>(recordInterval(runSettingsOf(p)));
    const auto reference = referenceRun(textbook, std::array<long double, 4>{}, p[calcStep], 1, N, r.samples());
    ASSERT_GT(peak(r, 0), 0.0);
    for (int j = 0; j < r.samples(); ++j)
        for (int i = 0; i < 4; ++i)
            ASSERT_NEAR(r[i][j], static_cast<double>(reference[j][i]), 1e-9 * peak(r, i)) << "series " << i << ", sample " << j;

    // The driving moment starts alfa turning positive; with W > 0 the plate answers
    // by turning negative, and the other way round on a base turning the other way.
    const auto firstBeta = [](const InstrumentResults& run) {
        for (int j = 0; j < run.samples(); ++j)
            if (run[0][j] != 0.0) return run[0][j];
        return 0.0;
    };
    ASSERT_GT(W, 0.0L);
    EXPECT_LT(firstBeta(r), 0.0);
    EXPECT_GT(firstBeta(runInstrumentWith(instrument(), [](ParameterSet& q) { q[baseRate] = -q[baseRate]; })), 0.0);
}

TEST(GimbalModel, FrameMassEntersNothing)
{
    const auto a = runInstrumentWith(instrument(), [](ParameterSet& p) { p[massFrame] = 0.0f; });
    const auto b = runInstrumentWith(instrument(), [](ParameterSet& p) { p[massFrame] = 5.0f; });
    for (int i = 0; i < seriesCount; ++i)
        for (int j = 0; j < a.samples(); ++j)
            ASSERT_EQ(a[i][j], b[i][j]);
}

TEST(GimbalModel, DriftIsTheMomentOverTheRunningAmplitudeOfAlfa)
{
    // A stiffness change dC of the plate's torsion bars adds the moment dC beta; read as
    // a base rate through the Coriolis scale Jx A w, with A the largest |alfa| so far
    // (at least the start amplitude), in degrees per hour: 206280 dC beta / (Jx A w).
    // A driving moment 100 times the nominal lets alfa outgrow the start amplitude; a
    // step and a recording interval of 1/16 of a radian of the drive let the samples
    // show the largest |alfa| and the state at which the drift was formed.
    const auto r = runInstrumentWith(instrument(), [](ParameterSet& p) {
        p[dStiffElem] = 0.01f * p[stiffElem];
        p[torqueAmp] *= 100;
        p[calcStep] = p[printStep] = 1e-5f;
        p[stopTime] = 0.04f;
    });
    ASSERT_GT(peak(r, 1), 10 * Model::startAmplitude);
    const double perRadian = 206280.0 * r.held[dStiffElem] / (r.held[inertiaElemX] * r.held[torqueFreq]);
    double A = Model::startAmplitude;
    const double peakDrift = peak(r, 4);
    for (int j = 1; j < r.samples(); ++j) {
        A = std::max(A, std::fabs(r[1][j]));
        // H is formed at the last stage of a step, a little before the recorded beta.
        ASSERT_NEAR(r[4][j], perRadian * r[0][j] / A, 0.01 * peakDrift) << j;
    }
}
