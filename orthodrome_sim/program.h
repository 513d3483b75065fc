// orthodrome_sim as its windows see it.
#pragma once

#include "common/shell/windowed_program.h"
#include "direction_gyro/windows/windows_program.h"

namespace orthodrome {
// Its windows as the direction-gyro family builds them, and its entry in the list of
// programs.
const direction_gyro::WindowsProgram& windowsDescription();
const shell::WindowedProgram& windowedProgram();
}
