// Fixed-step classical fourth-order Runge-Kutta integrator. It holds no model:
// the caller evaluates its right-hand side at `trial` before every stage.
#pragma once

#include <array>
#include <span>
#include <vector>

namespace kernel {

namespace runge_weights {
// Stage weights of y + h(f1 + 2 f2 + 2 f3 + f4)/6 (stage 3's increment is stored
// doubled, so its weight is 1).
inline constexpr long double bySix[5] = {0.0L, 1.0L / 6, 2.0L / 6, 1.0L / 6, 1.0L / 6};
} // namespace runge_weights

class runge {
public:
    explicit runge(int n);

    // Starts a step from the accepted state in `accum`.
    void beginStep();
    // One stage with step h, using the derivatives the caller left in `deriv`.
    void stage(double h);

    // One whole step: `derivatives(trial, accum, deriv)` writes d/dt at `trial` before
    // each of the four stages (`accum` holds the running sum).
    template <class Derivatives>
    void step(Derivatives&& derivatives, double h)
    {
        // The models' sizes get the same stages compiled whole for them.
        switch (size()) {
        case 5: unrolledStep<5>(derivatives, h); return;
        case 11: unrolledStep<11>(derivatives, h); return;
        default: break;
        }
        beginStep();
        while (stageNo_ < 5) {
            derivatives(trial_.data(), accum_.data(), deriv_.data());
            stage(h);
        }
    }

    int size() const { return static_cast<int>(accum_.size()); }
    // The accepted state between steps (a model puts its start values here), the
    // running sum during one.
    std::span<double> accum() { return accum_; }
    std::span<const double> accum() const { return accum_; }
    // Where the caller evaluates the derivatives.
    std::span<const double> trial() const { return trial_; }
    // Written by the caller before each stage.
    std::span<double> deriv() { return deriv_; }
    // The next stage, 1..4; 5 when the step is complete.
    int stageNo() const { return stageNo_; }

private:
    template <int N, class Derivatives>
    void unrolledStep(Derivatives& derivatives, double h);

    std::vector<double> trial_;
    std::vector<double> accum_;
    std::vector<double> deriv_;
    std::array<std::vector<double>, 5> k_;   // k_[s]: increment of stage s
    int stageNo_ = 5;
};

// Stage S of a step over the first n components (N of them when N > 0, so that
// the loop is unrolled): the one definition of the stages' arithmetic.
//   k_S = h f(trial), doubled at stage 3 (the trial of stage 4 is y + h f3);
//   the next trial = y + k_S / 2: stage 1 forms it from the accepted state, later
//   stages take back the previous half increment and add the new one;
//   accum += weight_S k_S in extended precision.
template <int S, int N = 0>
inline void rungeStage(int n, double h, double* trial, double* accum, const double* deriv, const double* previous,
                       double* current)
{
    static_assert(S >= 1 && S <= 4);
    const int count = N > 0 ? N : n;
    constexpr long double weight = runge_weights::bySix[S];
    for (int i = 0; i < count; ++i) {
        current[i] = S == 3 ? deriv[i] * h * 2.0 : deriv[i] * h;
        if constexpr (S == 1)
            trial[i] = accum[i] + 0.5 * current[i];
        else
            trial[i] = (trial[i] - 0.5 * previous[i]) + 0.5 * current[i];
        accum[i] = static_cast<double>(weight * current[i] + accum[i]);
    }
}

// beginStep and the four stages in one piece: the first derivatives are taken at
// the accepted state itself (the trial state is its copy), every value formed as
// the stages form it.
template <int N, class Derivatives>
inline void runge::unrolledStep(Derivatives& derivatives, double h)
{
    double* const t = trial_.data();
    double* const acc = accum_.data();
    double* const d = deriv_.data();
    derivatives(acc, acc, d);
    rungeStage<1, N>(N, h, t, acc, d, k_[0].data(), k_[1].data());
    derivatives(t, acc, d);
    rungeStage<2, N>(N, h, t, acc, d, k_[1].data(), k_[2].data());
    derivatives(t, acc, d);
    rungeStage<3, N>(N, h, t, acc, d, k_[2].data(), k_[3].data());
    derivatives(t, acc, d);
    rungeStage<4, N>(N, h, t, acc, d, k_[3].data(), k_[4].data());
    stageNo_ = 5;
}

} // namespace kernel
