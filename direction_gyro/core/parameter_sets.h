// A variant file opened as a parameter set (a teacher's assignment): whether its
// text is a set of this program's chosen variant, and if not, what it is.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "direction_gyro/core/parameters.h"

namespace direction_gyro {

// Nothing when `text` reads as a set of `variant`; else why not, in a sentence that
// names the file: the other variant's set (choose that variant), or no set of the
// program at all (with the line that does not read).
std::optional<std::string> setRefusal(std::string_view text, std::string_view fileName,
                                      const DirectionGyroProgram& program, GimbalVariant variant);

} // namespace direction_gyro
