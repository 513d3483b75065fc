// Direction gyroscope of the orthodromy indicator: a spinning rotor in an inner
// frame (beta) inside an outer frame (alfa), with its centre of mass displaced along
// the rotor axis.
#pragma once

#include "direction_gyro/core/model_base.h"

namespace orthodrome {

// Lines 8, 9, 10 of the with-gimbal file: inner frame, sin-weighted, cos-weighted.
inline constexpr direction_gyro::GimbalLineRoles lineRoles{.innerFrameInertia = direction_gyro::gimbalLine8,
                                                           .sinInertia = direction_gyro::gimbalLine9,
                                                           .cosInertia = direction_gyro::gimbalLine10};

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

} // namespace orthodrome
