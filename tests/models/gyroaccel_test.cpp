#include <cmath>
#include <numbers>
#include <span>

#include "common/kernel/measures.h"
#include "gyroaccel_sim/model.h"
#include "tests/models/model_fixture.h"

using namespace kernel;
using namespace table_family;

using namespace gyroaccel;

namespace {

// No technological additions, no centre-of-mass shifts and no base motion but OM.
void idealAndBaseAtRest(ParameterSet& p)
{
    for (int i = Vx0; i <= rr; ++i)
        p[i] = 0.0f;
    p[dampAdd] = p[massAdd] = p[stiffAdd] = 0.0f;
    p[cmShiftX] = p[cmShiftY] = p[cmShiftZ] = 0.0f;
}

} // namespace

TEST(GyroaccelModel, BaseAtRestLeavesYZeroAndXTheDrivenOscillator)
{
    const auto r = runInstrumentWith(instrument(), [](ParameterSet& p) {
        idealAndBaseAtRest(p);
        p[OM] = 0.0f;
        p[stopTime] = 0.02f;
    });
    const double m = r.held[massNom], c = r.held[dampNom];
    const double w0sq = static_cast<double>(r.held[stiffNom]) / m;
    const double amplitude = peak(r, 1);
    ASSERT_GT(amplitude, 0.0);
    for (int j = 0; j < r.samples(); ++j) {
        ASSERT_EQ(r[0][j], 0.0) << j;
        const double t = j * static_cast<double>(r.held[printStep]);
        ASSERT_NEAR(r[1][j], drivenOscillator(r.held[forceAmp], r.held[forceFreq], m, c, w0sq, t), amplitude * 1e-5) << j;   // RK4 phase error at w h = 0.06
    }
}

TEST(GyroaccelModel, AdditionsMakeTheOscillatorOfTheSummedMassStiffnessAndDamping)
{
    // Technological additions to mass, stiffness and damping: X is the driven
    // oscillator of m + dm, k + dk and c + dc, its natural frequency sqrt((k + dk)/(m + dm)).
    const auto r = runInstrumentWith(instrument(), [](ParameterSet& p) {
        idealAndBaseAtRest(p);
        p[OM] = 0.0f;
        p[stopTime] = 0.02f;
        p[massAdd] = -0.25f * p[massNom];
        p[stiffAdd] = 0.5f * p[stiffNom];
        p[dampAdd] = 0.5f * p[dampNom];
    });
    const double m = static_cast<double>(r.held[massNom]) + r.held[massAdd];
    const double c = static_cast<double>(r.held[dampNom]) + r.held[dampAdd];
    const double w0sq = (static_cast<double>(r.held[stiffNom]) + r.held[stiffAdd]) / m;
    const double amplitude = peak(r, 1);
    ASSERT_GT(amplitude, 0.0);
    for (int j = 0; j < r.samples(); ++j) {
        ASSERT_EQ(r[0][j], 0.0) << j;
        const double t = j * static_cast<double>(r.held[printStep]);
        ASSERT_NEAR(r[1][j], drivenOscillator(r.held[forceAmp], r.held[forceFreq], m, c, w0sq, t), amplitude * 1e-4) << j;
    }
}

TEST(GyroaccelModel, AccelerometerSettlesAtTheStaticDeflection)
{
    const auto r = runInstrumentWith(instrument(), [](ParameterSet& p) {
        const float loadedBy = p[By];
        idealAndBaseAtRest(p);
        p[forceAmp] = 0.0f;
        p[OM] = 0.0f;
        p[By] = loadedBy;
    });
    EXPECT_EQ(r.held[By], 10000000.0f);   // 10 m/s^2 in the file, micrometres after loading
    const int last = r.samples() - 1;
    EXPECT_NEAR(r[0][last], -10000000.0 / 39438400.0, 1e-6);
    EXPECT_EQ(peak(r, 1), 0.0);
}

TEST(GyroaccelModel, NoAdditionsAndNoBaseMotionGiveNoDrift)
{
    const auto r = runInstrumentWith(instrument(), idealAndBaseAtRest);
    ASSERT_NE(r.held[OM], 0.0f);
    EXPECT_GT(peak(r, 0), 0.0);   // the Coriolis force moves the element along Y
    EXPECT_EQ(peak(r, 4), 0.0);
}

TEST(GyroaccelModel, CoriolisForceOfTheBaseRateDrivesYAsTheTextbookEquationsSay)
{
    // On a base turning at OM about Z the element moving along X feels -2 OM X' along
    // Y, and Y feeds back +2 OM Y' into X; the centrifugal term lowers the stiffness by
    // OM^2. Checked against a separate RK4 integration of those equations at the same step.
    const auto r = runInstrumentWith(instrument(), [](ParameterSet& p) {
        idealAndBaseAtRest(p);
        p[stopTime] = 0.05f;
    });
    const long double m = r.held[massNom], c = r.held[dampNom], F = r.held[forceAmp], w = r.held[forceFreq];
    const long double w2 = static_cast<long double>(r.held[stiffNom]) / r.held[massNom];
    const long double rate = r.held[OM];
    ASSERT_NE(rate, 0.0L);
    auto textbook = [&](long double t, const std::array<long double, 4>& s) {   // Y, X, Y', X'
        return std::array<long double, 4>{s[2], s[3],
                                          -c * s[2] / m - (w2 - rate * rate) * s[0] - 2 * rate * s[3],
                                          F * std::cos(w * t) / m - c * s[3] / m - (w2 - rate * rate) * s[1] + 2 * rate * s[2]};
    };
    const int N = static_cast<int>(recordInterval(runSettingsOf(r.held)));
    const auto reference = referenceRun(textbook, std::array<long double, 4>{}, r.held[calcStep], 1, N, r.samples());
    const double peakY = peak(r, 0), peakX = peak(r, 1);
    ASSERT_GT(peakY, 0.0);
    for (int j = 0; j < r.samples(); ++j) {
        ASSERT_NEAR(r[0][j], static_cast<double>(reference[j][0]), 1e-9 * peakY) << j;
        ASSERT_NEAR(r[1][j], static_cast<double>(reference[j][1]), 1e-9 * peakX) << j;
        ASSERT_NEAR(r[2][j], static_cast<double>(reference[j][2]), 1e-9 * peak(r, 2)) << j;
    }
}

TEST(GyroaccelModel, DriftIsTheEquivalentRateInPercentOfTheBaseRate)
{
    // A stiffness addition k alone makes the moment k Y, read as the rate
    // k Y / Dn (rad/s) with the Coriolis scale Dn = 2 m 20 w. Series 4 is that rate in
    // percent of OM: the degrees-per-hour factors cancel. H is formed at the last
    // stage of a step, a little before the recorded Y: agreement to 1 % of the peak.
    const auto r = runInstrumentWith(instrument(), [](ParameterSet& p) {
        idealAndBaseAtRest(p);
        p[stiffAdd] = 0.1f * p[stiffNom];
    });
    const double Dn = 2.0 * r.held[massNom] * 20 * r.held[forceFreq];
    const double percentPerMicrometre = 100.0 * r.held[stiffAdd] / (Dn * r.held[OM]);
    const double peakDrift = peak(r, 4);
    ASSERT_GT(peakDrift, 0.0);
    EXPECT_NEAR(peakDrift, percentPerMicrometre * peak(r, 0), 0.01 * peakDrift);
    for (int j = 1; j < r.samples(); ++j)
        ASSERT_NEAR(r[4][j], percentPerMicrometre * r[0][j], 0.01 * peakDrift) << j;

    // Twice the base rate: the same displacement is half the percentage.
    const auto doubled = runInstrumentWith(instrument(), [](ParameterSet& p) {
        idealAndBaseAtRest(p);
        p[stiffAdd] = 0.1f * p[stiffNom];
        p[OM] *= 2;
    });
    const double peakDoubled = peak(doubled, 4);
    for (int j = 1; j < doubled.samples(); ++j)
        ASSERT_NEAR(doubled[4][j], percentPerMicrometre / 2 * doubled[0][j], 0.01 * peakDoubled) << j;
}

TEST(GyroaccelModel, DriftIsZeroWithoutABaseRate)
{
    const auto nominal = runInstrumentWith(instrument());
    EXPECT_GT(peak(nominal, 4), 0.0);
    EXPECT_EQ(nominal[4][0], 0.0);
    const auto withoutRate = runInstrumentWith(instrument(), [](ParameterSet& p) { p[OM] = 0.0f; });
    EXPECT_EQ(peak(withoutRate, 4), 0.0);
}

TEST(GyroaccelModel, EveryBaseMotionAndCentreShiftActsAsInARotatingTranslatingFrame)
{
    // Every term the default file leaves at zero, switched on at once: the element at
    // r = (X + xs, Y + ys, zs) in a frame turning at w(t) and moving at V(t) (both in
    // frame axes) feels -w' x r - w x (w x r) - 2 w x r' - (V' + w x V) besides its
    // spring, damper and drive. Written here in vector form, apart from the model's
    // expanded components, and integrated separately at the same step.
    const auto r = runInstrumentWith(instrument(), [](ParameterSet& p) {
        p[dampAdd] = p[massAdd] = p[stiffAdd] = 0.0f;
        p[forceAmp] = 0.0f;   // the drive would dwarf the terms looked at here
        p[cmShiftX] = 0.5f, p[cmShiftY] = -0.3f, p[cmShiftZ] = 0.2f;
        const float rates[][4] = {{0.5f, 2.0f, 0.3f, 50.0f}, {-0.4f, 1.0f, 0.2f, 70.0f}, {1.0f, 3.0f, 0.5f, 30.0f}};
        const int rateRows[][4] = {{OMx0, Ex, Dx, rx}, {OMy0, Ey, Dy, ry}, {OM, EE, DD, rr}};
        const float speeds[][4] = {{0.1e6f, 0.5e6f, 0.01e6f, 40.0f}, {-0.2e6f, 1.0e6f, 0.02e6f, 60.0f},
                                   {0.3e6f, -0.7e6f, 0.03e6f, 80.0f}};
        const int speedRows[][4] = {{Vx0, Bx, Ax, qx}, {Vy0, By, Ay, qy}, {Vz0, Bz, Az, qz}};
        for (int axis = 0; axis < 3; ++axis)
            for (int k = 0; k < 4; ++k) {
                p[rateRows[axis][k]] = rates[axis][k];
                p[speedRows[axis][k]] = speeds[axis][k];
            }
        p[stopTime] = 0.05f;
    });
    const ParameterSet& p = r.held;
    using Vec = std::array<long double, 3>;
    auto cross = [](const Vec& a, const Vec& b) {
        return Vec{a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
    };
    // constant + slope t + amplitude sin(frequency t), and its derivative.
    auto law = [&](int constant, int slope, int amplitude, int frequency, long double t) {
        const long double A = p[amplitude], q = p[frequency];
        return std::array<long double, 2>{p[constant] + p[slope] * t + A * std::sin(q * t),
                                          p[slope] + A * q * std::cos(q * t)};
    };
    const long double m = p[massNom], c = p[dampNom], k = p[stiffNom], F = p[forceAmp], wF = p[forceFreq];
    auto textbook = [&](long double t, const std::array<long double, 4>& s) {   // Y, X, Y', X'
        const auto wx = law(OMx0, Ex, Dx, rx, t), wy = law(OMy0, Ey, Dy, ry, t), wz = law(OM, EE, DD, rr, t);
        const auto vx = law(Vx0, Bx, Ax, qx, t), vy = law(Vy0, By, Ay, qy, t), vz = law(Vz0, Bz, Az, qz, t);
        const Vec w{wx[0], wy[0], wz[0]}, wd{wx[1], wy[1], wz[1]};
        const Vec V{vx[0], vy[0], vz[0]}, Vd{vx[1], vy[1], 0.0L};   // Vz' enters nothing: Z is held
        const Vec pos{s[1] + p[cmShiftX], s[0] + p[cmShiftY], p[cmShiftZ]}, vel{s[3], s[2], 0.0L};
        const Vec euler = cross(wd, pos), centripetal = cross(w, cross(w, pos)), coriolis = cross(w, vel);
        const Vec carried = cross(w, V);
        Vec a;
        for (int i = 0; i < 3; ++i)
            a[i] = -euler[i] - centripetal[i] - 2 * coriolis[i] - (Vd[i] + carried[i]);
        return std::array<long double, 4>{s[2], s[3], -c * s[2] / m - k / m * s[0] + a[1],
                                          F * std::cos(wF * t) / m - c * s[3] / m - k / m * s[1] + a[0]};
    };
    const int N = static_cast<int>(recordInterval(runSettingsOf(p)));
    const auto reference = referenceRun(textbook, std::array<long double, 4>{}, p[calcStep], 1, N, r.samples());
    for (int i = 0; i < 4; ++i) {
        const double scale = peak(r, i);
        ASSERT_GT(scale, 0.0) << i;
        for (int j = 0; j < r.samples(); ++j)
            ASSERT_NEAR(r[i][j], static_cast<double>(reference[j][i]), 1e-9 * scale) << "series " << i << ", sample " << j;
    }
}

TEST(GyroaccelModel, MeasuredDriveAmplitudeAndFrequencyAreTheSteadyStateOnes)
{
    // Detuned drive: the transient dies out at c / 2m = 500 1/s, then X swings at the
    // drive frequency with F/m / √((w0² − w²)² + (c w / m)²).
    const auto r = runInstrumentWith(instrument(), [](ParameterSet& p) {
        idealAndBaseAtRest(p);
        p[OM] = 0.0f;
        p[forceFreq] = 5000.0f;
        p[stopTime] = 0.1f;
    });
    const double m = r.held[massNom], c = r.held[dampNom], w = r.held[forceFreq];
    const double w0sq = static_cast<double>(r.held[stiffNom]) / m;
    const double expected = r.held[forceAmp] / m / std::hypot(w0sq - w * w, c * w / m);
    // The last fifth of the run, as a study measures it.
    const int from = r.samples() * 4 / 5;
    const CurveMeasures x = measureCurve(std::span<const double>(r[1] + from, r[1] + r.samples()),
                                         r.held[printStep]);
    EXPECT_NEAR(x.amplitude, expected, expected * 2e-3);   // the samples miss the peaks by ≤ w h / 2 of phase
    ASSERT_TRUE(x.frequencyHz);
    EXPECT_NEAR(*x.frequencyHz, w / (2 * std::numbers::pi), w / (2 * std::numbers::pi) * 1e-4);
    EXPECT_NEAR(x.mean, 0, expected * 0.02);
}
