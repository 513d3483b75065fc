// The program described for its windows.
#pragma once

#include "common/shell/windowed_program.h"
#include "table_family/windows/table_program.h"

namespace gimbal {
// Its windows as the table family builds them, and its entry in the list of programs.
const table_family::TableProgram& windowsDescription();
const shell::WindowedProgram& windowedProgram();
}
