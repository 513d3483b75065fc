// The direction-gyro models against the laws of a spinning rigid body: with damping,
// forcing and the damping addition removed, an unbalanced rotor precesses at the
// rate its gravity moment and momentum give, and nutates at the rate its momentum
// and inertia give.
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "orthodrome_sim/model.h"
#include "pendulum_sim/model.h"

using namespace kernel;

using namespace direction_gyro;

namespace {

DirectionGyroParams freeRotorFrom(const DirectionGyroProgram& program)
{
    const std::string path = std::string(GYRO_SOURCE_DIR) + "/" + program.program + "/" + program.program +
                             program.suffix(GimbalVariant::without);
    DirectionGyroParams p;
    EXPECT_FALSE(loadParameters(path, program, GimbalVariant::without, p));
    for (Param i : {dampCoefAlfa, dampCoefBeta, forcedAmpAlfa, forcedAmpBeta, dampVarA, dampVarB})
        p.P[i] = 0.0f;
    return p;
}

struct Motion {
    std::vector<double> t, wa, wb, a, b;
};

template <class Model>
Motion run(const DirectionGyroParams& params)
{
    SeriesSet series(seriesCount);
    EXPECT_FALSE(series.allocate(runSettingsOf(params), params.I[time0]));
    runge rk(Model::stateSize);
    Model model(params);
    const DirectionGyroRun r = runDirectionGyro(model, rk, series, params);
    EXPECT_FALSE(r.error);
    Motion m;
    const double sampleSpacing = recordInterval(runSettingsOf(params)) * static_cast<double>(params.P[calcStep]);
    for (int j = 0; j < r.report.recorded; ++j) {
        m.t.push_back(params.I[time0] + j * sampleSpacing);
        m.wa.push_back(series[0][j]);
        m.wb.push_back(series[1][j]);
        m.a.push_back(series[2][j]);
        m.b.push_back(series[3][j]);
    }
    return m;
}

// Least-squares slope of y against t.
double slope(const std::vector<double>& t, const std::vector<double>& y)
{
    const double n = t.size();
    double st = 0, sy = 0, stt = 0, sty = 0;
    for (std::size_t j = 0; j < t.size(); ++j) {
        st += t[j];
        sy += y[j];
        stt += t[j] * t[j];
        sty += t[j] * y[j];
    }
    return (n * sty - st * sy) / (n * stt - st * st);
}

// Angular frequency of an oscillation about `centre`, from its first and last
// crossings (linearly interpolated) and the number of half periods between them.
double crossingFrequency(const std::vector<double>& t, const std::vector<double>& y, double centre)
{
    double first = NAN, last = NAN;
    int halfPeriods = -1;
    for (std::size_t j = 1; j < y.size(); ++j) {
        const double y0 = y[j - 1] - centre, y1 = y[j] - centre;
        if ((y0 < 0) == (y1 < 0))
            continue;
        const double at = t[j - 1] + (t[j] - t[j - 1]) * y0 / (y0 - y1);
        if (halfPeriods < 0)
            first = at;
        last = at;
        ++halfPeriods;
    }
    return std::numbers::pi * halfPeriods / (last - first);
}

} // namespace

// Rate at which the point (a, b) turns about the origin, from its unwrapped polar angle.
double coneRate(const Motion& m)
{
    std::vector<double> angle;
    double turns = 0, previous = std::atan2(m.b[0], m.a[0]);
    for (std::size_t j = 0; j < m.a.size(); ++j) {
        const double now = std::atan2(m.b[j], m.a[j]);
        if (now - previous > std::numbers::pi) turns -= 2 * std::numbers::pi;
        if (now - previous < -std::numbers::pi) turns += 2 * std::numbers::pi;
        previous = now;
        angle.push_back(now + turns);
    }
    return slope(m.t, angle);
}

TEST(OrthodromeRotor, PrecessesAtTheUnbalanceMomentOverTheMomentum)
{
    // A gyroscope with a moment M about its inner axis turns its outer frame at
    // M / H (here m g l / H = 0.04905 rad/s), in the sense of the moment.
    DirectionGyroParams p = freeRotorFrom(orthodrome::program());
    const double H = p.P[rotorMomentum];
    const double mgl = static_cast<double>(p.P[unbalanceFactor1]) * p.P[unbalanceFactor2] * p.P[unbalanceArm];
    const Motion m = run<orthodrome::Model>(p);
    EXPECT_NEAR(slope(m.t, m.a), mgl / H, 0.005 * mgl / H);

    p.P[unbalanceArm] = -p.P[unbalanceArm];
    const Motion reversed = run<orthodrome::Model>(p);
    EXPECT_NEAR(slope(reversed.t, reversed.a), -mgl / H, 0.005 * mgl / H);
}

TEST(OrthodromeRotor, NutatesAtTheMomentumOverTheEquatorialInertia)
{
    // The fast free motion of a spinning top: frequency H / J (here 20 rad/s), seen in
    // both frame rates.
    const DirectionGyroParams p = freeRotorFrom(orthodrome::program());
    const Motion m = run<orthodrome::Model>(p);
    const double nutation = p.P[rotorMomentum] / p.P[rotorInertia];
    EXPECT_NEAR(crossingFrequency(m.t, m.wb, 0.0), nutation, 0.005 * nutation);
    EXPECT_NEAR(crossingFrequency(m.t, m.wa, slope(m.t, m.a)), nutation, 0.005 * nutation);
}

TEST(PendulumRotor, PrecessesAtTheSlowRootOfTheGyroPendulumEquation)
{
    // A rotor whose centre of mass hangs a distance l below the support sweeps a cone
    // at the steady rate w with J w^2 - H w - m g l = 0; the slow root is the
    // precession (-0.5642 rad/s for the default file), the fast one the nutation.
    const DirectionGyroParams p = freeRotorFrom(pendulum::program());
    ASSERT_LT(p.P[unbalanceArm], 0.0f);
    const double J = p.P[rotorInertia], H = p.P[rotorMomentum];
    const double mgl = static_cast<double>(p.P[unbalanceFactor1]) * p.P[unbalanceFactor2] * -p.P[unbalanceArm];
    const double slowRoot = (H - std::sqrt(H * H + 4 * J * mgl)) / (2 * J);
    EXPECT_NEAR(slowRoot, -0.5642, 1e-4);
    EXPECT_NEAR(coneRate(run<pendulum::Model>(p)), slowRoot, 0.005 * std::fabs(slowRoot));
}

TEST(PendulumRotor, WithoutSpinSwingsAsAPendulum)
{
    // H = 0: a small swing about the alfa axis alone with period 2 pi sqrt(J / m g l).
    DirectionGyroParams p = freeRotorFrom(pendulum::program());
    p.P[rotorMomentum] = 0.0f;
    p.I[alfa0] = 0.01f;
    const Motion m = run<pendulum::Model>(p);
    const double mgl = static_cast<double>(p.P[unbalanceFactor1]) * p.P[unbalanceFactor2] * -p.P[unbalanceArm];
    const double expected = std::sqrt(mgl / (p.P[rotorInertia] + p.P[outerFrameInertia]));
    EXPECT_NEAR(crossingFrequency(m.t, m.a, 0.0), expected, 0.002 * expected);
    for (double b : m.b)
        ASSERT_EQ(b, 0.0);
}

template <class Model>
void expectFreeBodyConservesMomentumAndEnergy(const DirectionGyroProgram& program, const GimbalLineRoles& roles)
{
    // Without spin, unbalance, damping or forcing nothing acts about the outer axis:
    // its angular momentum Jout(b) wa is kept, and so is the kinetic energy
    // (Jout wa^2 + Jin wb^2) / 2, while the centrifugal moment -K sin 2b wa^2 / 2 turns
    // the inner frame. Jout = (J + Jcos) cos^2 b + Jouter + Jsin sin^2 b.
    const std::string path = std::string(GYRO_SOURCE_DIR) + "/" + program.program + "/" + program.program +
                             program.suffix(GimbalVariant::with);
    DirectionGyroParams p;
    ASSERT_FALSE(loadParameters(path, program, GimbalVariant::with, p));
    for (Param i : {dampCoefAlfa, dampCoefBeta, forcedAmpAlfa, forcedAmpBeta, dampVarA, dampVarB, rotorMomentum,
                    unbalanceArm})
        p.P[i] = 0.0f;
    p.I[alfaRate0] = 2.0f;
    p.I[betaRate0] = 0.3f;
    p.I[beta0] = 0.5f;
    const Motion m = run<Model>(p);
    const double J = p.P[rotorInertia], Jcos = p.P[roles.cosInertia], Jsin = p.P[roles.sinInertia];
    const double Jin = J + p.P[roles.innerFrameInertia];
    auto Jout = [&](double b) { return (J + Jcos) * std::cos(b) * std::cos(b) + p.P[outerFrameInertia] + Jsin * std::sin(b) * std::sin(b); };
    const double momentum0 = Jout(m.b[0]) * m.wa[0];
    const double energy0 = 0.5 * (Jout(m.b[0]) * m.wa[0] * m.wa[0] + Jin * m.wb[0] * m.wb[0]);
    double betaSwing = 0;
    for (std::size_t j = 0; j < m.t.size(); ++j) {
        ASSERT_NEAR(Jout(m.b[j]) * m.wa[j], momentum0, 1e-5 * std::fabs(momentum0)) << j;
        ASSERT_NEAR(0.5 * (Jout(m.b[j]) * m.wa[j] * m.wa[j] + Jin * m.wb[j] * m.wb[j]), energy0, 1e-5 * energy0) << j;
        betaSwing = std::max(betaSwing, std::fabs(m.b[j] - m.b[0]));
    }
    EXPECT_GT(betaSwing, 0.1);
}

TEST(OrthodromeRotor, FreeBodyKeepsItsOuterMomentumAndEnergy)
{
    expectFreeBodyConservesMomentumAndEnergy<orthodrome::Model>(orthodrome::program(), orthodrome::lineRoles);
}

TEST(PendulumRotor, FreeBodyKeepsItsOuterMomentumAndEnergy)
{
    expectFreeBodyConservesMomentumAndEnergy<pendulum::Model>(pendulum::program(), pendulum::lineRoles);
}

TEST(OrthodromeRotor, DampingThatSwingsInTimeSlowsTheOuterFrameAsItsIntegralSays)
{
    // No spin, no unbalance, the inner frame at rest at b = 0: Jout wa' = -Da(t) wa, with
    // Da(t) = dampCoefAlfa + (A + B)/2 + (A - B)/2 cos(w t), so that
    // wa(t) = wa(0) exp(-(1/Jout) integral of Da from 0 to t).
    DirectionGyroParams p = freeRotorFrom(orthodrome::program());
    p.P[rotorMomentum] = 0.0f;
    p.P[unbalanceFactor1] = 0.0f;
    p.I[time0] = 0.0f;
    p.I[alfaRate0] = 1.0f;
    p.I[betaRate0] = p.I[alfa0] = p.I[beta0] = 0.0f;
    runge rk(orthodrome::Model::stateSize);
    const float Jout = [&] {
        orthodrome::Model probe(p);
        probe.start(rk);
        return probe.Jout;
    }();
    const double T = p.P[stopTime];
    // One and a half e-folds over the run, a third of them from the swing part, three swings.
    p.P[dampCoefAlfa] = static_cast<float>(Jout / T);
    p.P[dampVarA] = static_cast<float>(0.9 * Jout / T);
    p.P[dampVarB] = static_cast<float>(0.1 * Jout / T);
    p.P[dampVarFreq] = static_cast<float>(6 * std::numbers::pi / T);
    const Motion m = run<orthodrome::Model>(p);
    ASSERT_GT(m.t.size(), 10u);
    const double mean = static_cast<double>(p.P[dampCoefAlfa]) + (p.P[dampVarA] + static_cast<double>(p.P[dampVarB])) / 2;
    const double swing = (p.P[dampVarA] - static_cast<double>(p.P[dampVarB])) / 2, w = p.P[dampVarFreq];
    for (std::size_t j = 0; j < m.t.size(); ++j) {
        const double t = m.t[j];
        const double expected = std::exp(-(mean * t + swing * std::sin(w * t) / w) / Jout);
        ASSERT_NEAR(m.wa[j], expected, 1e-5 * expected) << "t = " << t;
        ASSERT_EQ(m.wb[j], 0.0) << "t = " << t;
    }
    EXPECT_NEAR(m.wa.back(), std::exp(-1.5), 0.01);
}

TEST(OrthodromeRotor, WithoutInertiaTheRunEndsWhereTheSolutionStopsBeingFinite)
{
    DirectionGyroParams p = freeRotorFrom(orthodrome::program());
    p.P[rotorInertia] = 0.0f;   // without the gimbal, nothing else resists the inner axis
    SeriesSet series(seriesCount);
    ASSERT_FALSE(series.allocate(runSettingsOf(p), p.I[time0]));
    runge rk(orthodrome::Model::stateSize);
    orthodrome::Model model(p);
    const DirectionGyroRun r = runDirectionGyro(model, rk, series, p);
    ASSERT_FALSE(r.error);
    ASSERT_TRUE(r.report.divergedAt);
    EXPECT_LT(r.report.recorded, kernel::sampleCountFor(p.P[stopTime], p.P[printStep]));
    for (int i = 0; i < seriesCount; ++i) {
        for (int j = 1; j < r.report.recorded; ++j)
            ASSERT_TRUE(std::isfinite(series[i][j])) << i << " " << j;
        EXPECT_TRUE(std::isfinite(series.stats[i].max)) << i;   // never frozen at a NaN sample 0
    }
}
