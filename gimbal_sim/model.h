// Gimbal-type micromechanical gyroscope: a plate turning through beta inside a frame
// turning through alfa, on a base turning about Z; with its drift output.
#pragma once

#include <array>

#include "gimbal_sim/parameters.h"
#include "table_family/core/instrument.h"

namespace gimbal {

// The plate's angle beta and the frame's angle alfa (rad), their rates, and time.
namespace state {
enum : int { beta, alfa, betaDot, alfaDot, t, count };
}

// With K = Jx + Jy - Jz of the plate and the base turning at W:
//   Jy beta''            = -Db beta' - (Ce - (Jx - Jz) W^2 - ...) beta - K W alfa' + ...
//   (Jx + Jfx) alfa''    = M0 cos(w t) - Da alfa' - (Cf - (...) W^2) alfa + K W beta' - ...
// Drift: the moment of the parameter changes and shifts about the beta axis over
// the Coriolis scale Jx A w (A the largest |alfa| so far), in degrees per hour.
class Model {
public:
    static constexpr int stateSize = state::count;
    static constexpr int seriesCount = gimbal::seriesCount;
    static constexpr int timeIndex = state::t;

    // Running amplitude of alfa at the start of every run.
    static constexpr double startAmplitude = 0.015945;

    explicit Model(const table_family::ParameterSet& held);

    void start(kernel::runge& rk);
    // d/dt of the state at `trial`; `accum` is the integrator's running sum.
    void derivatives(const double* trial, const double* accum, double* d);
    void record(const kernel::runge& rk, double* values) const;

    double amplitude() const { return A_; }
    double drift() const { return D_; }

private:
    long double p(Param i) const { return p_[i]; }

    std::array<float, parameterCount> p_;
    double Jex_ = 0, Jey_ = 0, Jez_ = 0, Jfx_ = 0, Jfy_ = 0, Jfz_ = 0;
    double Ce_ = 0, Cf_ = 0, Db_ = 0, Da_ = 0;
    double A_ = startAmplitude;   // never decreases during a run
    double D_ = 0;                // drift, degrees per hour
};

const table_family::InstrumentDescription& instrument();

} // namespace gimbal
