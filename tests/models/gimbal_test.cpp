#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <utility>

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

namespace {

struct StaticCase {
    const char* name;
    std::function<void(ParameterSet&)> edit;
    int series;
    std::function<long double(const ParameterSet&)> balance;
};

// No drive and no base rate, damping raised so that the transient has died out long
// before the end: what is left is the static balance of springs and the moments of
// the centres of mass in the base's acceleration.
void quietAndDamped(ParameterSet& p)
{
    p[torqueAmp] = 0.0f;
    p[baseRate] = 0.0f;
    p[dampAlfa] = p[dampBeta] = 20000.0f;
}

long double elementMass(const ParameterSet& p) { return p[massElem]; }

void PrintTo(const StaticCase& c, std::ostream* os) { *os << c.name; }

} // namespace

class GimbalStaticBalance : public testing::TestWithParam<StaticCase> {};

TEST_P(GimbalStaticBalance, SettlesWhereTheMomentsBalanceTheSprings)
{
    const StaticCase& c = GetParam();
    const auto r = runInstrumentWith(instrument(), [&](ParameterSet& p) {
        quietAndDamped(p);
        c.edit(p);
    });
    const long double expected = c.balance(r.held);
    ASSERT_NE(expected, 0.0L);
    EXPECT_NEAR(r[c.series][r.samples() - 1], static_cast<double>(expected), 1e-6 * std::fabs(static_cast<double>(expected)));
}

INSTANTIATE_TEST_SUITE_P(
    TermsTheDefaultFileSwitchesOff, GimbalStaticBalance,
    testing::Values(
        // The frame's centre of mass off its axis by yf: -2 m yf az against Cf + dCf.
        StaticCase{"FrameCentreShift", [](ParameterSet& p) { p[cmShiftFrameY] = 2.0f; }, state::alfa,
                   [](const ParameterSet& p) { return -2 * elementMass(p) * p[cmShiftFrameY] * p[baseAccelZ] / p[stiffFrame]; }},
        StaticCase{"FrameCentreShiftOnAChangedSpring",
                   [](ParameterSet& p) {
                       p[cmShiftFrameY] = 2.0f;
                       p[dStiffFrame] = -0.2f * p[stiffFrame];
                   },
                   state::alfa,
                   [](const ParameterSet& p) {
                       return -2 * elementMass(p) * p[cmShiftFrameY] * p[baseAccelZ] /
                              (static_cast<long double>(p[stiffFrame]) + p[dStiffFrame]);
                   }},
        // The element's centre of mass at (xe, ze): the moment m (xe az - ze ax), and the
        // pendulous stiffness -m (ze az + xe ax) beside Ce + dCe.
        StaticCase{"ElementCentreShift",
                   [](ParameterSet& p) {
                       p[cmShiftElemX] = 3.0f;
                       p[cmShiftElemZ] = -1.5f;
                       p[baseAccelX] = 4.0e6f;
                       p[dStiffElem] = 0.1f * p[stiffElem];
                   },
                   state::beta,
                   [](const ParameterSet& p) {
                       const long double m = elementMass(p), xe = p[cmShiftElemX], ze = p[cmShiftElemZ];
                       const long double ax = p[baseAccelX], az = p[baseAccelZ];
                       return m * (xe * az - ze * ax) /
                              (static_cast<long double>(p[stiffElem]) + p[dStiffElem] - m * (ze * az + xe * ax));
                   }}),
    [](const testing::TestParamInfo<StaticCase>& info) { return std::string(info.param.name); });

TEST(GimbalModel, EachChangeActsAsTheSameChangeOfItsNominalValue)
{
    // A temperature or technological change of an inertia, a stiffness or a damping
    // enters the motion exactly as a nominal value larger by that much.
    const std::pair<int, int> pairs[] = {{inertiaElemX, dInertiaElemX},   {inertiaElemY, dInertiaElemY},
                                         {inertiaElemZ, dInertiaElemZ},   {inertiaFrameX, dInertiaFrameX},
                                         {inertiaFrameY, dInertiaFrameY}, {inertiaFrameZ, dInertiaFrameZ},
                                         {stiffElem, dStiffElem},         {stiffFrame, dStiffFrame},
                                         {dampAlfa, dDampAlfa},           {dampBeta, dDampBeta}};
    const auto nominal = runInstrumentWith(instrument(), [](ParameterSet& p) { p[baseRate] = 40.0f; });
    for (const auto& [value, change] : pairs) {
        SCOPED_TRACE(value);
        // The two sums differ only by their rounding to single precision.
        const auto changed = runInstrumentWith(instrument(), [&](ParameterSet& p) {
            p[baseRate] = 40.0f;
            p[change] = 0.25f * p[value];
        });
        const auto larger = runInstrumentWith(instrument(), [&](ParameterSet& p) {
            p[baseRate] = 40.0f;
            p[value] *= 1.25f;
        });
        double difference = 0.0;
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < changed.samples(); ++j) {
                ASSERT_NEAR(changed[i][j], larger[i][j], 1e-6 * peak(larger, i)) << "series " << i << ", sample " << j;
                difference = std::max(difference, std::fabs(changed[i][j] - nominal[i][j]) / peak(nominal, i));
            }
        EXPECT_GT(difference, 1e-6);   // the change does act
    }
}
