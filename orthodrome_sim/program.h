// orthodrome_sim as its windows see it.
#pragma once

#include "direction_gyro/windows_program.h"

namespace orthodrome {
const direction_gyro::WindowsProgram& windowsProgram();
}
