#include <cmath>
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

TEST(StepWarning, NamesTheFastestOscillationAndAStepThatWould)
{
    const std::vector<Oscillation> list = {{"Медленная", 10, false},
                                           {"Пустая", 0, false},
                                           {"Неопределенная", std::nan(""), false},
                                           {"Быстрая мода", 6280, false},
                                           {"Сила", 3000, true}};
    EXPECT_EQ(fastestOscillation(list)->name, "Быстрая мода");
    EXPECT_FALSE(stepTooLargeWarning(1e-4, list));   // ω·h = 0.63
    EXPECT_FALSE(stepTooLargeWarning(1e-3, std::vector<Oscillation>{{"Пустая", 0, false}}));

    const auto inaccurate = stepTooLargeWarning(3e-4, list);   // ω·h = 1.88
    ASSERT_TRUE(inaccurate);
    EXPECT_EQ(messageOf(*inaccurate), "Шаг расчета 0,0003 с велик для собственной частоты «Быстрая мода» ω = 6280 1/с "
                           "(999 Гц): ω·h = 1,88. При ω·h больше 1 (меньше 6 шагов на период) метод Рунге — "
                           "Кутты заметно искажает колебание: его амплитуда затухает от ошибки метода, а не от "
                           "демпфирования. Рекомендуемый шаг расчета — не больше 0,0001 с.");
    const auto unstable = stepTooLargeWarning(1e-3, list);   // ω·h = 6.28
    ASSERT_TRUE(unstable);
    EXPECT_TRUE(unstable->unstable);
    EXPECT_NE(messageOf(*unstable).find("неустойчив"), std::string::npos);
    const std::vector<Oscillation> forced = {{"Сила", 3000, true}};
    EXPECT_EQ(messageOf(*stepTooLargeWarning(1e-3, forced)).rfind("Шаг расчета 0,001 с велик для частоты «Сила»", 0), 0u);
}
