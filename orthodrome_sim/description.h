// orthodrome_sim, the orthodromy direction indicator, as tools and the suite's lists see it.
#pragma once

#include "common/kernel/program.h"

namespace orthodrome {
const kernel::ProgramDescription& description();
}
