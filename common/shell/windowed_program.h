// One program of the suite as the desktop sees it: its description, its icon, its
// whole run, and its family's description of its windows.
#pragma once

#include <span>
#include <string_view>

#include "common/kernel/program.h"
#include "common/shell/program_icon.h"

namespace table_family {
struct TableProgram;
}
namespace direction_gyro {
struct WindowsProgram;
}

namespace shell {

struct WindowedProgram {
    const kernel::ProgramDescription& core;
    IconLook icon;
    int (*main)(int argc, char** argv);     // the whole program: windows and event loop
    // Its windows as its family describes them: one of the two.
    const table_family::TableProgram* table = nullptr;
    const direction_gyro::WindowsProgram* directionGyro = nullptr;
};

// The suite's programs, in the order of the list in CMakeLists.txt (the build makes
// this function from it).
std::span<const WindowedProgram* const> windowedPrograms();

inline const WindowedProgram* findWindowedProgram(std::string_view name)
{
    for (const WindowedProgram* program : windowedPrograms())
        if (name == program->core.name)
            return program;
    return nullptr;
}

} // namespace shell
