// Gimbal-type micromechanical gyroscope: a plate turning through beta inside a frame
// turning through alfa, on a base turning about Z; with its drift output.
#pragma once

#include <array>

#include "instrument.h"
#include "parameters.h"

namespace gimbal {

// State: 0 beta, 1 alfa (rad), 2 betaDot, 3 alfaDot (rad/s), 4 t.
class Model {
public:
    static constexpr int stateSize = 5;
    static constexpr int seriesCount = gimbal::seriesCount;
    static constexpr int timeIndex = 4;

    // Running amplitude of alfa at the start of every run.
    static constexpr double startAmplitude = 0.015945;

    explicit Model(const ParameterSet& held);

    void start(runge& rk);
    // d/dt of the state at `trial`; `accum` is the integrator's running sum.
    void derivatives(const double* trial, const double* accum, double* d);
    void record(const runge& rk, double* values) const;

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

const InstrumentDescription& instrument();

} // namespace gimbal
