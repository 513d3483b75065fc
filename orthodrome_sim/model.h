// Direction gyroscope of the orthodromy indicator: a spinning rotor in an inner
// frame (beta) inside an outer frame (alfa), with its centre of mass displaced along
// the rotor axis.
#pragma once

#include "direction_gyro/core/program_model.h"
#include "direction_gyro/core/program_run.h"

namespace orthodrome {

// Lines 8, 9, 10 of the with-gimbal file: inner frame, sin-weighted, cos-weighted.
inline constexpr direction_gyro::GimbalLineRoles lineRoles{.innerFrameInertia = direction_gyro::gimbalLine8,
                                                           .sinInertia = direction_gyro::gimbalLine9,
                                                           .cosInertia = direction_gyro::gimbalLine10};

const direction_gyro::DirectionGyroProgram& program();

using Model = direction_gyro::ProgramModel<lineRoles>;

// A run of the model on allocated series by the shared run protocol.
inline constexpr direction_gyro::ModelRun run = &direction_gyro::runProgramModel<lineRoles>;

} // namespace orthodrome

// The program's own right-hand side and outer-frame inertia.
template <>
void orthodrome::Model::derivatives(const double* trial, const double* accum, double* d);
template <>
void orthodrome::Model::updateJout(long double sinB, long double cosB);
