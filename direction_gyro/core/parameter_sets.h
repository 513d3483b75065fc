// A variant file opened as a parameter set (a teacher's assignment): whether its
// text is a set of this program's chosen variant, and if not, what it is.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "direction_gyro/core/parameters.h"

namespace direction_gyro {

// A shipped set of one of the suite's direction gyros: whose it is and its text.
struct KnownSet {
    std::string program;   // "orthodrome_sim"
    GimbalVariant variant;
    std::string text;
};

// Nothing when `text` reads as a set of `variant`; else why not, in a sentence that
// names the file: the other variant's set (choose that variant), or no set of the
// program at all (with the line that does not read). With the chosen variant's
// shipped set among `known`, the file's captions must also be that set's, in its
// order: the two programs' files hold the same quantities on some lines in another
// order, and a file of the other program (named when it is among `known`) would put
// each value in another's place.
std::optional<std::string> setRefusal(std::string_view text, std::string_view fileName,
                                      const DirectionGyroProgram& program, GimbalVariant variant,
                                      std::span<const KnownSet> known = {});

// A set `setRefusal` accepts whose file is named as another program's of the list
// ("pendulum_sim_v.dat" opened in orthodrome_sim): the two programs' sets of this
// variant hold the same lines, so it is read as this program's set, and that is
// said, naming the other program. Nothing for any other file.
std::optional<std::string> readAsOwnNote(std::string_view fileName, const DirectionGyroProgram& program,
                                         GimbalVariant variant, std::span<const KnownSet> known);

// Nothing when the editor's text can be written as the working file of `variant`:
// every line reads and every value is within single precision. Else what to fix, in
// sentences naming the line and its text.
std::optional<std::string> acceptRefusal(std::string_view text, GimbalVariant variant);

} // namespace direction_gyro
