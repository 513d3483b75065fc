// Tuning-fork micromechanical gyroscope: two elements driven in anti-phase along X on
// a frame that turns through Fi about the output axis; Lagrange's equations with a
// position-dependent 5x5 mass matrix, and the drift output.
#pragma once

#include <array>

#include "dadidavi/parameters.h"
#include "table_family/core/instrument.h"

namespace dadidavi {

// Time, the frame's angle Fi and the elements' positions x1, x2 (about -L and +L),
// y1, y2 in the frame, with their rates.
namespace state {
enum : int { t, FiDot, x1Dot, x2Dot, Fi, x1, x2, y1Dot, y2Dot, y1, y2, count };
}

// Lagrange's equations of the frame and the two elements in a base turning at W0,
// W = Fi' + W0 the frame's rate in space:
//   M(q) q'' = Q(q, q', t),   q = (Fi, x1, x2, y1, y2),
// M coupling Fi to every element coordinate through J = sum m (X^2 + Y^2) + J0;
// Q holds the drive +-F cos(w t) along X, Coriolis 2 m W (y', -x'), centrifugal
// m W^2 (X, Y), springs and friction. Drift: the imperfections' moments about the
// output axis over G = 20 L w (m1 + m2), in degrees per hour.
class Model {
public:
    static constexpr int stateSize = state::count;
    static constexpr int seriesCount = dadidavi::seriesCount;
    static constexpr int timeIndex = state::t;

    // The held set receives the three recomputed stiffnesses at start().
    explicit Model(table_family::ParameterSet& held);

    void start(kernel::runge& rk);
    // d/dt of the state at `trial`; `accum` is the integrator's running sum.
    void derivatives(const double* trial, const double* accum, double* d);
    void record(const kernel::runge& rk, double* values) const;

    bool thermalBranch() const { return thermal_; }
    double delta() const { return delta_; }
    double drift() const { return D_; }

private:
    long double p(Param i) const { return (*held_)[i]; }

    table_family::ParameterSet* held_;
    bool thermal_ = false;
    double kx1_ = 0, kx2_ = 0, kF_ = 0, dkF_ = 0, ky1_ = 0, ky2_ = 0;
    double d_ = 0, s_ = 0, delta_ = 0, dJ1_ = 0, dJ2_ = 0, dJf_ = 0, Jown_ = 0, G_ = 0;
    double D_ = 0;   // drift, degrees per hour
};

const table_family::InstrumentDescription& instrument();

} // namespace dadidavi
