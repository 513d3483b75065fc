#include <cmath>

#include "gyroaccel_sim/model.h"
#include "model_fixture.h"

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

// Driven damped oscillator x'' = F cos(w t)/m - c x'/m - w0^2 x from rest, closed form.
double drivenOscillator(double F, double w, double m, double c, double w0sq, double t)
{
    const long double g = c / (2.0L * m), wd = std::sqrt(w0sq - g * g);
    const long double R = (F / m) / std::sqrt((w0sq - w * w) * (w0sq - w * w) + 4 * g * g * w * w);
    const long double phi = std::atan2(2 * g * w, w0sq - w * w);
    // Transient chosen so that x(0) = 0 and x'(0) = 0.
    const long double A = -R * std::cos(phi);
    const long double B = (g * A - R * w * std::sin(phi)) / wd;
    return static_cast<double>(R * std::cos(w * t - phi) + std::exp(-g * t) * (A * std::cos(wd * t) + B * std::sin(wd * t)));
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

TEST(GyroaccelModel, DriftIsRelativeToTheBaseRateAndZeroWithoutOne)
{
    const auto nominal = runInstrumentWith(instrument());
    EXPECT_GT(peak(nominal, 4), 0.0);
    EXPECT_TRUE(std::isfinite(peak(nominal, 4)));
    EXPECT_EQ(nominal[4][0], 0.0);

    const auto withoutRate = runInstrumentWith(instrument(), [](ParameterSet& p) { p[OM] = 0.0f; });
    EXPECT_EQ(peak(withoutRate, 4), 0.0);
}
