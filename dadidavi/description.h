// The program as tools and the suite's lists see it. The build makes these from the
// program's line in the list of programs and the parameter files in its folder.
#pragma once

#include <span>

#include "common/kernel/program.h"

namespace dadidavi {
const char* programName();
// The shipped parameter files as the program was built with them.
std::span<const kernel::ShippedFile> shippedFiles();
const kernel::ProgramDescription& description();
} // namespace dadidavi
