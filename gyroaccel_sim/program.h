// The gyroscope-accelerometer program described for its windows.
#pragma once

#include "table_program.h"

namespace gyroaccel {
const TableProgram& program();
}
