#include <cmath>
#include <cstring>

#include <gtest/gtest.h>

#include "common/kernel/runge.h"

using namespace kernel;

namespace {

// One step of y' = -y (component 0) with time as component 1.
void stepDecay(runge& rk, double h)
{
    rk.step(
        [](const double* trial, const double*, double* d) {
            d[0] = -trial[0];
            d[1] = 1.0;
        },
        h);
}

double decayError(double h)
{
    runge rk(2);
    rk.accum()[0] = 1.0;
    const int steps = static_cast<int>(std::lround(1.0 / h));
    for (int i = 0; i < steps; ++i)
        stepDecay(rk, h);
    return std::fabs(rk.accum()[0] - std::exp(-1.0));
}

} // namespace

TEST(Runge, OneStepOfDecayIsTheFourthOrderTaylorPolynomial)
{
    runge rk(2);
    rk.accum()[0] = 1.0;
    const double h = 0.1;
    stepDecay(rk, h);
    EXPECT_NEAR(rk.accum()[0], 1 - h + h * h / 2 - h * h * h / 6 + h * h * h * h / 24, 1e-16);
    EXPECT_NEAR(rk.accum()[1], 0.1, 1e-16);
    EXPECT_EQ(rk.stageNo(), 5);
}

TEST(Runge, TrialStatesAreTheClassicalStagePoints)
{
    runge rk(1);
    rk.accum()[0] = 1.0;
    const double h = 0.2;
    rk.beginStep();
    double f[4];
    for (int s = 0; s < 4; ++s) {
        const double expected = s == 0 ? 1.0 : s == 3 ? 1.0 + h * f[2] : 1.0 + h * f[s - 1] / 2;
        EXPECT_DOUBLE_EQ(rk.trial()[0], expected) << "stage " << s + 1;   // stage 4: y + h f3
        f[s] = -rk.trial()[0];
        rk.deriv()[0] = f[s];
        rk.stage(h);
    }
    EXPECT_DOUBLE_EQ(rk.accum()[0], 1.0 + h * (f[0] + 2 * f[1] + 2 * f[2] + f[3]) / 6);
}

TEST(Runge, ErrorFallsSixteenfoldWhenTheStepIsHalved)
{
    const double coarse = decayError(0.1);
    const double fine = decayError(0.05);
    EXPECT_NEAR(coarse / fine, 16.0, 1.0);
}

// The models' sizes take a step compiled in one piece; it must give the same bits
// as the stage-by-stage protocol, for a right-hand side that reads both the trial
// state and the running sum.
TEST(Runge, WholeStepOfAModelsSizeEqualsTheStagesBitForBit)
{
    for (int n : {5, 11}) {
        auto rhs = [n](const double* trial, const double* accum, double* d) {
            for (int i = 0; i < n; ++i)
                d[i] = std::sin(trial[i] * (i + 1)) - 0.3 * trial[(i + 1) % n] + 1e-3 * accum[(i + 2) % n];
        };
        runge whole(n), staged(n);
        for (int i = 0; i < n; ++i)
            whole.accum()[i] = staged.accum()[i] = 1e-3 * (i - 2);
        // Increments as large as the state: every rounding of the sums shows.
        for (int stepNo = 0; stepNo < 1000; ++stepNo) {
            whole.step(rhs, 0.1);
            staged.beginStep();
            while (staged.stageNo() < 5) {
                rhs(staged.trial().data(), staged.accum().data(), staged.deriv().data());
                staged.stage(0.1);
            }
        }
        for (int i = 0; i < n; ++i) {
            EXPECT_EQ(std::memcmp(&whole.accum()[i], &staged.accum()[i], sizeof(double)), 0) << n << " " << i;
            EXPECT_EQ(std::memcmp(&whole.trial()[i], &staged.trial()[i], sizeof(double)), 0) << n << " " << i;
        }
        EXPECT_EQ(whole.stageNo(), 5);
    }
}
