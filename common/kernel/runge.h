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
};

} // namespace kernel
