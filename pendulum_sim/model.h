// Gyro-pendulum: the rotor of the direction gyroscope with its axis upright; the
// displaced centre of mass acts as a pendulum about both frame axes.
#pragma once

#include "direction_gyro/core/model_base.h"

namespace pendulum {

// Lines 8, 9, 10 of the with-gimbal file: cos-weighted, inner frame, sin-weighted.
inline constexpr direction_gyro::GimbalLineRoles lineRoles{.innerFrameInertia = direction_gyro::gimbalLine9,
                                                           .sinInertia = direction_gyro::gimbalLine10,
                                                           .cosInertia = direction_gyro::gimbalLine8};

const direction_gyro::DirectionGyroProgram& program();

// A run of the model on allocated series by the shared run protocol.
direction_gyro::DirectionGyroRun run(const direction_gyro::DirectionGyroParams& params, kernel::runge& rk,
                                     kernel::SeriesSet& out, const direction_gyro::ProgressCallback& progress);

class Model : public direction_gyro::ModelBase {
public:
    explicit Model(const direction_gyro::DirectionGyroParams& params) : ModelBase(params, lineRoles) {}
    void derivatives(const double* trial, const double* accum, double* d);

private:
    void updateJout(long double sinB, long double cosB) override;
};

} // namespace pendulum
