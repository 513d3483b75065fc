// A model linearised at its start state: the Jacobian of its right-hand side, found
// by central differences of its own derivatives, with the time component held (its
// row and column left out). What the instrument's own modes and the step check are
// computed from.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "common/kernel/modes.h"
#include "common/kernel/oscillations.h"
#include "common/kernel/sampled_run.h"

namespace kernel {

template <SampledModel Model>
SquareMatrix startJacobian(Model& model)
{
    constexpr int n = Model::stateSize, T = Model::timeIndex;
    runge rk(n);
    std::fill(rk.accum().begin(), rk.accum().end(), 0.0);
    model.start(rk);
    std::array<double, n> x{};
    std::copy(rk.accum().begin(), rk.accum().end(), x.begin());
    SquareMatrix J(n - 1);
    std::array<double, n> plus{}, minus{}, dPlus{}, dMinus{};
    for (int j = 0, column = 0; j < n; ++j) {
        if (j == T)
            continue;
        // A relative step for a component far from 0, an absolute one near it: the
        // difference quotient of a linear right-hand side is exact either way.
        const double h = 1e-6 * std::max(1.0, std::fabs(x[j]));
        plus = x;
        minus = x;
        plus[j] += h;
        minus[j] -= h;
        model.derivatives(plus.data(), plus.data(), dPlus.data());
        model.derivatives(minus.data(), minus.data(), dMinus.data());
        for (int i = 0, row = 0; i < n; ++i) {
            if (i == T)
                continue;
            J(row, column) = (dPlus[i] - dMinus[i]) / (2 * h);
            ++row;
        }
        ++column;
    }
    return J;
}

// The eigenvalues of the model linearised at its start state.
template <SampledModel Model>
std::vector<std::complex<double>> startEigenvalues(Model& model)
{
    return eigenvalues(startJacobian(model));
}

// The same with their eigenvectors, indexed as the model's state (the time
// component 0).
template <SampledModel Model>
std::vector<Eigenmode> startEigenmodes(Model& model)
{
    std::vector<Eigenmode> modes = eigenmodes(startJacobian(model));
    for (Eigenmode& mode : modes)
        mode.vector.insert(mode.vector.begin() + Model::timeIndex, 0.0);
    return modes;
}

// The model's modes at its start, named by the hand formulas, and its drives.
template <SampledModel Model>
Dynamics startDynamics(Model& model, std::span<const Oscillation> formulas)
{
    const std::vector<std::complex<double>> values = startEigenvalues(model);
    return dynamicsOf(values, formulas);
}

} // namespace kernel
