// Relative motion of the gyroscope-accelerometer's sensing element in a moving base,
// with its drift output.
#pragma once

#include <array>

#include "gyroaccel_sim/parameters.h"
#include "table_family/core/instrument.h"

namespace gyroaccel {

// The element's displacements (micrometres) and velocities in the base, and time.
namespace state {
enum : int { Y, X, Yd, Xd, t, count };
}

// Relative motion of a point mass m on springs w2 = k/m with damping c in a base
// turning at (OMx, OMy, OMz) and moving at (Vx, Vy, Vz):
//   Y'' = -c Y'/m - (w2 - OMz^2 - OMx^2) Y - 2 OMz X' + (terms of OM', the shifts, V)
//   X'' = F cos(w t)/m - c X'/m - (w2 - OMz^2 - OMy^2) X + 2 OMz Y' + (likewise)
// Drift H: the moment of the additions and of the base motion over the Coriolis
// scale Dn = 2 m 20 w, in degrees per hour; recorded in percent of OM.
class Model {
public:
    static constexpr int stateSize = state::count;
    static constexpr int seriesCount = gyroaccel::seriesCount;
    static constexpr int timeIndex = state::t;

    explicit Model(const table_family::ParameterSet& held);

    void start(kernel::runge& rk);
    // d/dt of the state at `trial`; `accum` is the integrator's running sum.
    void derivatives(const double* trial, const double* accum, double* d);
    void record(const kernel::runge& rk, double* values) const;

    double drift() const { return H_; }   // degrees per hour, as the last evaluation left it

private:
    // Angular rate and velocity of the base and their derivatives at one time.
    struct BaseMotion {
        double OMx, OMxd, OMy, OMyd, OMz, OMzd, Vx, Vxd, Vy, Vyd, Vz, forceCos;
    };
    void updateBaseMotion(double t);
    long double p(Param i) const { return p_[i]; }

    std::array<float, parameterCount> p_;
    double c_ = 0, m_ = 0, w2_ = 0;   // damping, mass, squared natural frequency
    double H_ = 0;                     // drift, degrees per hour
    double baseTime_ = 0;              // time at which base_ was evaluated
    bool baseValid_ = false;
    BaseMotion base_{};
};

const table_family::InstrumentDescription& instrument();

} // namespace gyroaccel
