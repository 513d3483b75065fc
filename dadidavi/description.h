// dadidavi, the tuning-fork micromechanical gyroscope, as tools and the suite's lists see it.
#pragma once

#include "common/kernel/program.h"

namespace dadidavi {
const kernel::ProgramDescription& description();
}
