// Fixed-step classical fourth-order Runge-Kutta integrator. It holds no model:
// the caller evaluates its right-hand side at `trial` before every stage.
#pragma once

#include <array>
#include <vector>

namespace kernel {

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
        // The models' sizes get a step compiled whole for them.
        switch (last + 1) {
        case 5: unrolledStep<5>(derivatives, h); return;
        case 11: unrolledStep<11>(derivatives, h); return;
        default: break;
        }
        beginStep();
        while (stageNo < 5) {
            derivatives(trial.data(), accum.data(), deriv.data());
            stage(h);
        }
    }

    int size() const { return last + 1; }

    std::vector<double> trial;   // where the caller evaluates the derivatives
    std::vector<double> accum;   // accepted state between steps, running sum during one
    std::vector<double> deriv;   // written by the caller before each stage
    std::array<std::vector<double>, 5> k;  // k[s]: increment of stage s; k[0] stays zero
    int last;                    // n - 1
    int stageNo = 5;             // next stage, 1..4; 5 when the step is complete

private:
    // beginStep and the four stages with every value formed by the same operations
    // in the same order, without the calls between them: the first derivatives are
    // taken at the accepted state itself (the trial state's copy of it), and stage 1
    // takes back nothing (its previous increment is zero).
    template <int N, class Derivatives>
    void unrolledStep(Derivatives& derivatives, double h);
    template <int N, int S>
    void unrolledStage(double h);
};

namespace runge_weights {
// Stage weights of y + h(f1 + 2 f2 + 2 f3 + f4)/6 (stage 3's increment is stored
// doubled, so its weight is 1).
inline constexpr long double bySix[5] = {0.0L, 1.0L / 6, 2.0L / 6, 1.0L / 6, 1.0L / 6};
} // namespace runge_weights

template <int N, int S>
inline void runge::unrolledStage(double h)
{
    double* const t = trial.data();
    double* const acc = accum.data();
    const double* const d = deriv.data();
    const double* const previous = k[S - 1].data();
    double* const current = k[S].data();
    constexpr long double weight = runge_weights::bySix[S];
    for (int i = 0; i < N; ++i) {
        current[i] = S == 3 ? d[i] * h * 2.0 : d[i] * h;
        if constexpr (S == 1)
            t[i] = acc[i] + 0.5 * current[i];
        else
            t[i] = (t[i] - 0.5 * previous[i]) + 0.5 * current[i];
        acc[i] = static_cast<double>(weight * current[i] + acc[i]);
    }
}

template <int N, class Derivatives>
inline void runge::unrolledStep(Derivatives& derivatives, double h)
{
    derivatives(accum.data(), accum.data(), deriv.data());
    unrolledStage<N, 1>(h);
    derivatives(trial.data(), accum.data(), deriv.data());
    unrolledStage<N, 2>(h);
    derivatives(trial.data(), accum.data(), deriv.data());
    unrolledStage<N, 3>(h);
    derivatives(trial.data(), accum.data(), deriv.data());
    unrolledStage<N, 4>(h);
    stageNo = 5;
}

} // namespace kernel
