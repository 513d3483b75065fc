// pendulum_sim as its windows see it.
#pragma once

#include "direction_gyro/windows_program.h"

namespace pendulum {
const direction_gyro::WindowsProgram& windowsProgram();
}
