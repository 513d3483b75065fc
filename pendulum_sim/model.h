// Gyro-pendulum: the rotor of the direction gyroscope with its axis upright; the
// displaced centre of mass acts as a pendulum about both frame axes.
#pragma once

#include "direction_gyro/core/program_model.h"
#include "direction_gyro/core/program_run.h"

namespace pendulum {

// Lines 8, 9, 10 of the with-gimbal file: cos-weighted, inner frame, sin-weighted.
inline constexpr direction_gyro::GimbalLineRoles lineRoles{.innerFrameInertia = direction_gyro::gimbalLine9,
                                                           .sinInertia = direction_gyro::gimbalLine10,
                                                           .cosInertia = direction_gyro::gimbalLine8};

const direction_gyro::DirectionGyroProgram& program();

using Model = direction_gyro::ProgramModel<lineRoles>;

// A run of the model on allocated series by the shared run protocol.
inline constexpr direction_gyro::ModelRun run = &direction_gyro::runProgramModel<lineRoles>;

} // namespace pendulum

// The program's own right-hand side and outer-frame inertia.
template <>
void pendulum::Model::derivatives(const double* trial, const double* accum, double* d);
template <>
void pendulum::Model::updateJout(long double sinB, long double cosB);
