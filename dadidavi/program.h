// The program described for its windows.
#pragma once

#include "table_program.h"

namespace dadidavi {
const TableProgram& program();
}
