// gimbal_sim, the gimbal-type micromechanical gyroscope, as tools and the suite's lists see it.
#pragma once

#include "common/kernel/program.h"

namespace gimbal {
const kernel::ProgramDescription& description();
}
