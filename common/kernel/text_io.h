// Whole-file reading and safe replacement of a file, and the executable's location.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace kernel {

// The bytes of a file, or nothing when it cannot be opened or read.
std::optional<std::string> readWholeFile(const std::filesystem::path& path);

// Replaces `path` with `contents`: written to a temporary file in the same folder,
// flushed to disk, then renamed over the old file, so a failure never leaves a
// half-written or emptied file behind. Returns false and a reason on failure; the
// old file is then untouched.
bool writeFileAtomically(const std::filesystem::path& path, std::string_view contents,
                         std::string* reason = nullptr);

// Full path of the running executable and its folder (the Qt shell has its own
// applicationFolder() for the windows).
std::filesystem::path executablePath();
std::filesystem::path executableFolderPath();

} // namespace kernel
