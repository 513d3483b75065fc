#include <cmath>
#include <complex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/kernel/run_messages.h"
#include "common/kernel/oscillations.h"
#include "common/kernel/runge.h"

using namespace kernel;

namespace {

// The amplitude of x'' = -ω² x after `steps` RK4 steps of ω·h, over its start value.
double amplitudeRatio(double omegaStep, int steps)
{
    runge rk(2);
    rk.accum()[0] = 1.0;
    for (int i = 0; i < steps; ++i)
        rk.step(
            [](const double* trial, const double*, double* d) {
                d[0] = trial[1];
                d[1] = -trial[0];
            },
            omegaStep);
    return std::hypot(rk.accum()[0], rk.accum()[1]);
}

} // namespace

TEST(StepLimits, AreWhereRk4StopsFollowingAnOscillation)
{
    // Below the accuracy limit the method keeps the amplitude over a hundred steps to 1 %;
    // at it, the amplitude has visibly faded; past the stability limit it grows.
    EXPECT_GT(amplitudeRatio(0.5 * kLargestOmegaStep, 100), 0.985);
    EXPECT_LT(amplitudeRatio(kLargestOmegaStep, 100), 0.6);
    EXPECT_LT(amplitudeRatio(0.99 * kStabilityOmegaStep, 1000), 1.0);
    EXPECT_GT(amplitudeRatio(1.01 * kStabilityOmegaStep, 1000), 1.0);
}

TEST(StepLimits, AreWhereRk4sFactorReachesOne)
{
    // On the imaginary axis at 2√2, on the negative real axis at 2.785: RK4's own
    // amplification |R(z)| = 1 there.
    EXPECT_NEAR(stableStepLimit({0, 1}), kStabilityOmegaStep, 1e-9);
    EXPECT_NEAR(stableStepLimit({-1, 0}), 2.785293563, 1e-8);
    EXPECT_NEAR(std::abs(rk4Factor({-2.785293563, 0})), 1.0, 1e-8);
    EXPECT_NEAR(stableStepLimit({-1e5, 0}), 2.785293563e-5, 1e-13);
    // A motion that grows by itself, or none, limits no step.
    EXPECT_TRUE(std::isinf(stableStepLimit({1, 1})));
    EXPECT_TRUE(std::isinf(stableStepLimit({0, 0})));
}

TEST(Dynamics, NamesModesByTheirHandFormulasAndSkipsFreeCoordinates)
{
    const std::vector<std::complex<double>> values = {{-1, 6280},   {-1, -6280}, {0, 0}, {-7.3e5, 0},
                                                      {-0.5, 10.2}, {-0.5, -10.2}};
    const std::vector<Oscillation> formulas = {{"Быстрая мода", 6300, false}, {"Сила", 3000, true}};
    const Dynamics d = dynamicsOf(values, formulas);
    ASSERT_EQ(d.modes.size(), 3u);
    EXPECT_EQ(d.modes[0].name, "Затухающее движение 1");   // the fastest first
    EXPECT_FALSE(d.modes[0].oscillatory());
    EXPECT_EQ(d.modes[1].name, "Быстрая мода");            // within 3 % of its formula
    EXPECT_EQ(d.modes[2].name, "Собственное колебание 1");
    ASSERT_EQ(d.drives.size(), 1u);
    EXPECT_EQ(d.drives[0].name, "Сила");
    EXPECT_EQ(dynamicsSummary(d),
              "Затухающее движение 1: постоянная времени 1,3699E-6 с\n"
              "Быстрая мода: ω = 6280 1/с, f = 999,49 Гц, постоянная времени затухания 1 с\n"
              "Собственное колебание 1: ω = 10,2 1/с, f = 1,6234 Гц, постоянная времени затухания 2 с\n"
              "Сила: ω = 3000 1/с, f = 477,46 Гц (воздействие)\n"
              "Расстройка «Сила» от «Собственное колебание 1»: Δω = 2989,8 1/с (29312 %)");
}

TEST(Dynamics, DetuningNamesTheModeNearestTheDrive)
{
    const std::vector<std::complex<double>> values = {{-1, 5000}, {-1, -5000}, {-1, 900}, {-1, -900}};
    const Dynamics d = dynamicsOf(values, std::vector<Oscillation>{{"Привод", 1000, true}});
    EXPECT_NE(dynamicsSummary(d).find("Расстройка «Привод» от «Собственное колебание 2»: Δω = 100 1/с"),
              std::string::npos)
        << dynamicsSummary(d);
}

TEST(StepWarning, NamesTheModeThatLimitsAndAStepThatIsStableAndAccurate)
{
    const std::vector<std::complex<double>> values = {{0, 6280}, {0, -6280}, {0, 10}, {0, -10}, {0, 0}};
    const std::vector<Oscillation> formulas = {{"Быстрая мода", 6280, false}, {"Сила", 3000, true}};
    const Dynamics d = dynamicsOf(values, formulas);
    EXPECT_FALSE(stepTooLargeWarning(1e-4, d, 0.01));   // ω·h = 0.63
    EXPECT_FALSE(stepTooLargeWarning(1e-3, Dynamics{}, 0.01));

    const auto inaccurate = stepTooLargeWarning(3e-4, d, 0.01);   // ω·h = 1.88
    ASSERT_TRUE(inaccurate);
    EXPECT_FALSE(inaccurate->unstable);
    EXPECT_EQ(messageOf(*inaccurate), "Шаг расчета 0,0003 с велик для собственной частоты «Быстрая мода» ω = 6280 1/с "
                                      "(999,49 Гц): ω·h = 1,88. При ω·h больше 1 (меньше 6 шагов на период) метод Рунге — "
                                      "Кутты заметно искажает колебание: его амплитуда затухает от ошибки метода, а не от "
                                      "демпфирования. Рекомендуемый шаг расчета — не больше 5E-5 с.");
    const auto unstable = stepTooLargeWarning(1e-3, d, 0.01);   // ω·h = 6.28
    ASSERT_TRUE(unstable);
    EXPECT_TRUE(unstable->unstable);
    EXPECT_NE(messageOf(*unstable).find("неустойчив"), std::string::npos);
    const Dynamics forced = dynamicsOf({}, std::vector<Oscillation>{{"Сила", 3000, true}});
    EXPECT_EQ(messageOf(*stepTooLargeWarning(1e-3, forced, 0.01)).rfind("Шаг расчета 0,001 с велик для частоты «Сила»", 0), 0u);
}

TEST(StepWarning, CatchesAStronglyDampedModeBeyondRk4sRealLimit)
{
    // A mode that only decays, 7.3e5 1/s: stable up to 2.785 / 7.3e5 = 3.8 µs.
    const std::vector<std::complex<double>> values = {{-7.3e5, 0}, {-10, 1.28e5}, {-10, -1.28e5}};
    const Dynamics d = dynamicsOf(values, {});
    const auto warning = stepTooLargeWarning(5e-6, d, 0.01);
    ASSERT_TRUE(warning);
    EXPECT_TRUE(warning->unstable);
    EXPECT_EQ(warning->name, "Затухающее движение 1");
    EXPECT_NEAR(warning->limit, 2.785293563 / 7.3e5, 1e-12);
    EXPECT_EQ(messageOf(*warning).rfind("Шаг расчета 5E-6 с велик для затухающего движения «Затухающее движение 1» "
                                        "(постоянная времени 1,37E-6 с): h·|λ| = 3,65. При шаге больше 3,82E-6 с",
                                        0),
              0u)
        << messageOf(*warning);
    // The advice: stable for it (3.8 µs, a tenth to spare) and accurate for the
    // oscillation while it lasts (3 / 10 s of it, longer than this run).
    const double advised = *advisedStep(d, 0.01);
    EXPECT_EQ(advised, 1e-6);
    EXPECT_LE(std::pow(1.28e5, 5) * 0.01 * std::pow(advised, 4) / 120, kPhaseDrift);
    EXPECT_FALSE(stepTooLargeWarning(advised, d, 0.01));
}
