// Tuning-fork micromechanical gyroscope: two elements driven in anti-phase along X on
// a frame that turns through Fi about the output axis; Lagrange's equations with a
// position-dependent 5x5 mass matrix, and the drift output.
#pragma once

#include <array>

#include "instrument.h"
#include "parameters.h"

namespace dadidavi {

// State: 0 t, 1 FiDot, 2 x1Dot, 3 x2Dot, 4 Fi, 5 x1, 6 x2, 7 y1Dot, 8 y2Dot, 9 y1, 10 y2.
class Model {
public:
    static constexpr int stateSize = 11;
    static constexpr int seriesCount = dadidavi::seriesCount;
    static constexpr int timeIndex = 0;

    // The held set receives the three recomputed stiffnesses at start().
    explicit Model(ParameterSet& held);

    void start(runge& rk);
    // d/dt of the state at `trial`; `accum` is the integrator's running sum.
    void derivatives(const double* trial, const double* accum, double* d);
    void record(const runge& rk, double* values) const;

    bool thermalBranch() const { return thermal_; }
    double delta() const { return delta_; }
    double drift() const { return D_; }

private:
    long double p(Param i) const { return (*held_)[i]; }

    ParameterSet* held_;
    bool thermal_ = false;
    double kx1_ = 0, kx2_ = 0, kF_ = 0, dkF_ = 0, ky1_ = 0, ky2_ = 0;
    double d_ = 0, s_ = 0, delta_ = 0, dJ1_ = 0, dJ2_ = 0, dJf_ = 0, Jown_ = 0, G_ = 0;
    double D_ = 0;   // drift, degrees per hour
};

const InstrumentDescription& instrument();

} // namespace dadidavi
