// Where a program keeps its parameter files: beside the executable in a copy the
// user may write (a portable copy, as unpacked from the archive), otherwise in the
// user's own folder of the suite, which the first run fills with the files shipped
// beside the executable. A user's own files are never overwritten.
#pragma once

#include <filesystem>
#include <string>

#include "common/kernel/program.h"

namespace kernel {

struct FilesFolder {
    std::filesystem::path folder;
    bool perUser = false;   // the user's folder, in place of the executable's
};

// Whether a file can be made in `folder` (tried, and removed again).
bool folderWritable(const std::filesystem::path& folder);

// The user's folder of the suite: $XDG_DATA_HOME/gyro-suite, else
// ~/.local/share/gyro-suite; %APPDATA%\gyro-suite on Windows. Empty when the
// environment names no home.
std::filesystem::path userSuiteFolder();

// The folder `program` reads and writes its files in, given the executable's
// folder. Where that cannot be written, the user's folder, made if need be, with
// each of the program's files that is absent there copied in: the one beside the
// executable (as the administrator installed it), else the one built in. Where
// neither folder can be written, or a file cannot be copied into the user's (a full
// disk), the executable's, which then reads and refuses to save as before.
FilesFolder filesFolder(const std::filesystem::path& programFolder, const ProgramDescription& program,
                        const std::filesystem::path& userFolder = userSuiteFolder());

} // namespace kernel
