#include "common/kernel/files_folder.h"

#include <cstdlib>
#include <string>
#include <system_error>

#include "common/kernel/os_files.h"
#include "common/kernel/text_io.h"

namespace fs = std::filesystem;

namespace kernel {

bool folderWritable(const fs::path& folder)
{
    const fs::path probe = folder / (".gyro-suite-write-test-" + std::to_string(os::processId()));
    const int fd = os::createNewFile(probe);
    if (fd < 0)
        return false;
    os::closeFile(fd);
    os::removeFile(probe);
    return true;
}

namespace {

// An environment variable as a path, empty when unset or empty.
fs::path environmentPath(const char* name)
{
#ifdef _WIN32
    std::wstring wide(name, name + std::char_traits<char>::length(name));
    const wchar_t* value = ::_wgetenv(wide.c_str());
#else
    const char* value = std::getenv(name);
#endif
    return value && *value ? fs::path(value) : fs::path();
}

} // namespace

fs::path userSuiteFolder()
{
#ifdef _WIN32
    const fs::path appData = environmentPath("APPDATA");
    return appData.empty() ? fs::path() : appData / "gyro-suite";
#else
    if (const fs::path data = environmentPath("XDG_DATA_HOME"); data.is_absolute())
        return data / "gyro-suite";
    const fs::path home = environmentPath("HOME");
    return home.empty() ? fs::path() : home / ".local" / "share" / "gyro-suite";
#endif
}

FilesFolder filesFolder(const fs::path& programFolder, const ProgramDescription& program, const fs::path& userFolder)
{
    if (folderWritable(programFolder) || userFolder.empty())
        return {programFolder, false};
    std::error_code error;
    fs::create_directories(userFolder, error);
    if (!folderWritable(userFolder))
        return {programFolder, false};
    // An empty probe file fits on a full disk where a copy does not: the user's folder
    // is taken only once every file it lacked is really there.
    for (const char* name : program.defaultFiles) {
        const fs::path own = userFolder / pathFromText(name);
        if (fs::exists(fs::symlink_status(own, error)))
            continue;   // the user's, as it stands
        std::optional<std::string> bytes = readWholeFile(programFolder / pathFromText(name));
        if (!bytes)
            if (const auto built = program.shipped(name))
                bytes = std::string(*built);
        if (bytes && !writeFileAtomically(own, *bytes))
            return {programFolder, false};
    }
    return {userFolder, true};
}

} // namespace kernel
