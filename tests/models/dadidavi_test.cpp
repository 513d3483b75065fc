#include <cmath>
#include <ostream>
#include <string>

#include "dadidavi/model.h"
#include "tests/models/model_fixture.h"

using namespace kernel;
using namespace table_family;

using namespace dadidavi;

TEST(DadidaviModel, NominalRunShowsMirroredElementsWithoutDrift)
{
    const auto r = runInstrumentWith(instrument());
    EXPECT_EQ(recordInterval(runSettingsOf(r.held)), 10);
    EXPECT_NEAR(static_cast<double>(r.report.steps), 39667, 1);
    EXPECT_EQ(peak(r, 10), 0.0);
    EXPECT_EQ(r[0][0], 0.0);
    EXPECT_EQ(r[1][0], 0.0);
    // About 20 µm along X, 0.07 µm along Y and 1.5e-4 rad of the frame.
    EXPECT_GT(peak(r, 0), 10.0);
    EXPECT_LT(peak(r, 0), 30.0);
    EXPECT_GT(peak(r, 2), 0.03);
    EXPECT_LT(peak(r, 2), 0.15);
    EXPECT_GT(peak(r, 8), 0.5e-4);
    EXPECT_LT(peak(r, 8), 3e-4);
    for (int j = 0; j < r.samples(); ++j) {
        ASSERT_NEAR(r[1][j], -r[0][j], 1e-9 * peak(r, 0)) << j;
        ASSERT_NEAR(r[3][j], -r[2][j], 1e-6 * peak(r, 2)) << j;
    }
}

TEST(DadidaviModel, ResonanceStiffnessesReplaceWhateverTheFileHolds)
{
    const auto nominal = runInstrumentWith(instrument());
    const auto edited = runInstrumentWith(instrument(), [](ParameterSet& p) {
        p[stiffFi] = 1.0f;
        p[stiffY1] = 2.0f;
        p[stiffY2] = 3.0f;
    });
    EXPECT_FLOAT_EQ(edited.held[stiffY1], static_cast<float>(4.15 * 39.4f * 62800.0 * 62800.0));
    EXPECT_FLOAT_EQ(edited.held[stiffY2], edited.held[stiffY1]);
    EXPECT_NEAR(edited.held[stiffFi], 9.51e17, 0.01e17);
    for (int i = 0; i < seriesCount; ++i)
        for (int j = 0; j < nominal.samples(); ++j)
            ASSERT_EQ(nominal[i][j], edited[i][j]);
}

TEST(DadidaviModel, WithoutBaseRateNothingMovesAlongYOrAboutTheAxis)
{
    const auto r = runInstrumentWith(instrument(), [](ParameterSet& p) { p[baseRate] = 0.0f; });
    for (int i : {2, 3, 6, 7, 8, 9})
        EXPECT_EQ(peak(r, i), 0.0) << i;
    for (int j = 0; j < r.samples(); ++j)
        ASSERT_NEAR(r[1][j], -r[0][j], 1e-9 * peak(r, 0));
}

TEST(DadidaviModel, ElongationsActOnlyInTheColdBranch)
{
    auto run = [](float elongation, float tempX) {
        return runInstrumentWith(instrument(), [=](ParameterSet& p) {
            p[elongElemX] = elongation;
            p[tempDeltaX] = tempX;
            p[stopTime] = 0.01f;
        });
    };
    const auto coldPlain = run(0.0f, 0.0f), coldElongated = run(1.0f, 0.0f);
    EXPECT_NE(peak(coldPlain, 10), peak(coldElongated, 10));

    const auto warmPlain = run(0.0f, 5.0f), warmElongated = run(1.0f, 5.0f);
    EXPECT_GT(peak(warmPlain, 10), 0.0);   // a temperature difference along X alone selects the thermal branch
    for (int i = 0; i < seriesCount; ++i)
        for (int j = 0; j < warmPlain.samples(); ++j)
            ASSERT_EQ(warmPlain[i][j], warmElongated[i][j]);
}

TEST(DadidaviModel, CentreOfMassShiftGivesADrift)
{
    const auto r = runInstrumentWith(instrument(), [](ParameterSet& p) {
        p[cmShiftY1] = 0.1f;
        p[stopTime] = 0.01f;
    });
    EXPECT_GT(peak(r, 10), 0.0);
    EXPECT_TRUE(std::isfinite(peak(r, 10)));
}

TEST(DadidaviModel, WithoutBaseRateEachElementIsADrivenOscillator)
{
    // With the base at rest nothing turns the frame, and element 1 obeys
    // m u'' = F cos(w t) - f u' - k u for its displacement u = x1 + L from rest.
    const auto r = runInstrumentWith(instrument(), [](ParameterSet& p) {
        p[baseRate] = 0.0f;
        p[stopTime] = 0.01f;
    });
    const ParameterSet& p = r.held;
    const double k = (1 - static_cast<double>(p[modulusTempCoef]) * p[tempDelta]) * p[stiffX1];
    const double amplitude = peak(r, 0);
    ASSERT_GT(amplitude, 1.0);
    const double spacing = recordInterval(runSettingsOf(p)) * static_cast<double>(p[calcStep]);
    for (int j = 0; j < r.samples(); ++j) {
        const double expected = drivenOscillator(p[forceAmp], p[forceFreq], p[mass1], p[frictionX1], k / p[mass1], j * spacing);
        ASSERT_NEAR(r[0][j], expected, 2e-3 * amplitude) << j;   // RK4 at w h = 0.19
        ASSERT_NEAR(r[1][j], -r[0][j], 1e-9 * amplitude) << j;
    }
}

TEST(DadidaviModel, WithBaseRateEnergyAndFrameMomentumChangeByTheWorkAndMomentApplied)
{
    // On a base turning at a steady rate W0 the Jacobi integral of the frame and the
    // elements, h = T2 - T0 + V, changes only by the work of the drive and of the
    // friction. With frame angle Fi, absolute rate W = Fi' + W0 and element positions
    // X, Y in the frame:
    //   h = 1/2 sum m (x'^2 + y'^2) + Fi' sum m (X y' - Y x') + 1/2 J Fi'^2
    //       - 1/2 J W0^2 + V,   J = sum m (X^2 + Y^2) + J0.
    // The frame's angular momentum p = sum m (X y' - Y x') + J W changes only by the
    // spring and friction moments, -kF Fi - fF Fi'. Leaving the frame's own rate out
    // of W (a Coriolis or centrifugal term on the base rate alone) breaks the balance.
    const auto r = runInstrumentWith(instrument(), [](ParameterSet& p) {
        p[calcStep] = p[printStep] = 1e-6f;   // w h = 0.063: RK4 keeps the balance to 1e-5
        p[stopTime] = 0.005f;
        p[cmShiftY1] = 200.0f;   // puts element 1 off its axis, so Fi' enters every term
    });
    const ParameterSet& p = r.held;
    ASSERT_EQ(p[tempDelta], 0.0f);
    ASSERT_EQ(p[elongElemX], 0.0f);
    ASSERT_EQ(p[elongFrameX], 0.0f);
    const double L = p[axisDistance], a = p[halfWidth], m1 = p[mass1], m2 = p[mass2], e1 = p[cmShiftY1], e2 = p[cmShiftY2];
    const double J0 = m1 * a * a / 3 + m2 * a * a / 3 + p[massFrameParts] * L * L / 3;
    const double W0 = p[baseRate], F = p[forceAmp], w = p[forceFreq], h = p[calcStep];
    auto energy = [&](int j) {
        const double X1 = r[0][j] - L, X2 = r[1][j] + L, Y1 = r[2][j] - e1, Y2 = r[3][j] + e2;
        const double x1d = r[4][j], x2d = r[5][j], y1d = r[6][j], y2d = r[7][j], Fi = r[8][j], Fid = r[9][j];
        const double J = m1 * (X1 * X1 + Y1 * Y1) + m2 * (X2 * X2 + Y2 * Y2) + J0;
        const double V = 0.5 * (p[stiffFi] * Fi * Fi + p[stiffX1] * r[0][j] * r[0][j] + p[stiffX2] * r[1][j] * r[1][j]
                                + p[stiffY1] * r[2][j] * r[2][j] + p[stiffY2] * r[3][j] * r[3][j]);
        return 0.5 * (m1 * (x1d * x1d + y1d * y1d) + m2 * (x2d * x2d + y2d * y2d))
               + Fid * (m1 * (X1 * y1d - Y1 * x1d) + m2 * (X2 * y2d - Y2 * x2d)) + 0.5 * J * Fid * Fid
               - 0.5 * J * W0 * W0 + V;
    };
    auto power = [&](int j) {
        const double x1d = r[4][j], x2d = r[5][j], y1d = r[6][j], y2d = r[7][j], Fid = r[9][j];
        return F * std::cos(w * j * h) * (x1d - x2d) - p[frictionX1] * x1d * x1d - p[frictionX2] * x2d * x2d
               - p[frictionY1] * y1d * y1d - p[frictionY2] * y2d * y2d - p[frictionFi] * Fid * Fid;
    };
    // The work by Simpson's rule over pairs of steps, compared at every second sample.
    const double h0 = energy(0);
    double work = 0, largest = 0, worst = 0;
    for (int j = 2; j < r.samples(); j += 2) {
        work += h / 3 * (power(j - 2) + 4 * power(j - 1) + power(j));
        largest = std::max(largest, std::fabs(energy(j) - h0));
        worst = std::max(worst, std::fabs(energy(j) - h0 - work));
    }
    ASSERT_GT(largest, 0.0);
    EXPECT_LT(worst, 1e-3 * largest);

    auto momentum = [&](int j) {
        const double X1 = r[0][j] - L, X2 = r[1][j] + L, Y1 = r[2][j] - e1, Y2 = r[3][j] + e2;
        const double J = m1 * (X1 * X1 + Y1 * Y1) + m2 * (X2 * X2 + Y2 * Y2) + J0;
        return m1 * (X1 * r[6][j] - Y1 * r[4][j]) + m2 * (X2 * r[7][j] - Y2 * r[5][j]) + J * (r[9][j] + W0);
    };
    auto moment = [&](int j) { return -p[stiffFi] * r[8][j] - p[frictionFi] * r[9][j]; };
    const double p0 = momentum(0);
    double impulse = 0, largestChange = 0, worstMomentum = 0;
    for (int j = 2; j < r.samples(); j += 2) {
        impulse += h / 3 * (moment(j - 2) + 4 * moment(j - 1) + moment(j));
        largestChange = std::max(largestChange, std::fabs(momentum(j) - p0));
        worstMomentum = std::max(worstMomentum, std::fabs(momentum(j) - p0 - impulse));
    }
    ASSERT_GT(largestChange, 0.0);
    EXPECT_LT(worstMomentum, 1e-3 * largestChange);
}

namespace {

struct GeometryCase {
    const char* name;
    float elongationFrame, temperature, temperatureX;
};

void PrintTo(const GeometryCase& c, std::ostream* os) { *os << c.name; }

} // namespace

class DadidaviGeometry : public testing::TestWithParam<GeometryCase> {};

TEST_P(DadidaviGeometry, ElementsSettleWhereTheSpringHoldsTheCentrifugalForce)
{
    // No drive, the base turning at W, the frame's own rotation damped out: element 1
    // rests where its spring (1 - kE T) kx holds m W^2 at its distance from the axis,
    // L + s + d + u, the offsets s and d being the frame's elongation (cold) or its
    // thermal expansion (warm): kx u = m W^2 (u - L - s - d).
    const GeometryCase& c = GetParam();
    const auto r = runInstrumentWith(instrument(), [&](ParameterSet& p) {
        p[forceAmp] = 0.0f;
        p[baseRate] = 1000.0f;
        p[frictionFi] = 1e13f;
        p[stopTime] = 0.03f;
        p[elongFrameX] = c.elongationFrame;
        p[tempDelta] = c.temperature;
        p[tempDeltaX] = c.temperatureX;
    });
    const ParameterSet& p = r.held;
    const long double L = p[axisDistance], a = p[halfWidth], kT = p[expansionCoef], nu = p[poissonRatio];
    const long double T = p[tempDelta], Tx = p[tempDeltaX], P = (1 + nu) / (1 - nu);
    const bool warm = T != 0 || Tx != 0;
    const long double d = warm ? P * kT * L * (Tx * L / (2 * (L + a)) + T) : static_cast<long double>(p[elongFrameX]);
    const long double s = warm ? (P * kT / 2 - kT) * a * a * Tx / (L + a) : 0.0L;
    const long double k = (1 - static_cast<long double>(p[modulusTempCoef]) * T) * p[stiffX1];
    const long double mW2 = static_cast<long double>(p[mass1]) * p[baseRate] * p[baseRate];
    const double expected = static_cast<double>(mW2 * (-L - s - d) / (k - mW2));
    EXPECT_NEAR(r[0][r.samples() - 1], expected, 1e-6 * std::fabs(expected));
    EXPECT_NEAR(r[1][r.samples() - 1], -expected, 1e-6 * std::fabs(expected));   // element 2, mirrored
}

INSTANTIATE_TEST_SUITE_P(BothBranches, DadidaviGeometry,
                         testing::Values(GeometryCase{"Nominal", 0.0f, 0.0f, 0.0f},
                                         GeometryCase{"ColdFrameElongated", 2.0f, 0.0f, 0.0f},
                                         GeometryCase{"WarmThroughout", 0.0f, 40.0f, 0.0f},
                                         GeometryCase{"WarmerAlongX", 0.0f, 0.0f, 30.0f},
                                         GeometryCase{"WarmBoth", 0.0f, 40.0f, 30.0f}),
                         [](const testing::TestParamInfo<GeometryCase>& info) { return std::string(info.param.name); });
