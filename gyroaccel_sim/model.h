// Relative motion of the gyroscope-accelerometer's sensing element in a moving base,
// with its drift output.
#pragma once

#include <array>

#include "instrument.h"
#include "parameters.h"

namespace gyroaccel {

// State: 0 Y, 1 X, 2 Yd, 3 Xd (micrometres, micrometres per second), 4 t.
class Model {
public:
    static constexpr int stateSize = 5;
    static constexpr int seriesCount = gyroaccel::seriesCount;
    static constexpr int timeIndex = 4;

    explicit Model(const ParameterSet& held);

    void start(runge& rk);
    // d/dt of the state at `trial`; `accum` is the integrator's running sum.
    void derivatives(const double* trial, const double* accum, double* d);
    void record(const runge& rk, double* values) const;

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

const InstrumentDescription& instrument();

} // namespace gyroaccel
