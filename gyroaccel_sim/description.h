// gyroaccel_sim, the combined micromechanical gyroscope-accelerometer, as tools and the suite's lists see it.
#pragma once

#include "common/kernel/program.h"

namespace gyroaccel {
const kernel::ProgramDescription& description();
}
