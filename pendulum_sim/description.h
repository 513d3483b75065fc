// pendulum_sim, the gyro-pendulum, as tools and the suite's lists see it.
#pragma once

#include "common/kernel/program.h"

namespace pendulum {
const kernel::ProgramDescription& description();
}
