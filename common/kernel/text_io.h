// Whole-file reading and safe replacement of a file, and the executable's location.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace kernel {

// Parameter files are small: anything larger is refused rather than read.
inline constexpr std::size_t kMaxReadBytes = 4 << 20;

// The bytes of a regular file of at most kMaxReadBytes, or nothing with the
// reason (the system's text, or one in Russian) when it cannot be opened or read,
// is not a regular file (a folder, a device, a pipe: never waited on) or is larger.
std::optional<std::string> readWholeFile(const std::filesystem::path& path, std::string* reason = nullptr);

// Replaces the contents of `path` (of its target, when it is a symbolic link) with
// `contents`: written to a temporary file in the same folder, flushed to disk,
// then renamed over the old file, so a failure never leaves a half-written or
// emptied file behind. Where the folder allows no temporary file but the file is
// writable, the file is rewritten in place, read back, and restored on failure.
// A file the user made read-only (no write permission, whoever runs us) is refused.
// Returns false and a reason on failure; the old contents are then kept.
// `readOnly` tells whether the failure was that neither the folder nor the file may
// be written (no permission, or a read-only file system): an installed copy.
bool writeFileAtomically(const std::filesystem::path& path, std::string_view contents,
                         std::string* reason = nullptr, bool* readOnly = nullptr);

// A path as UTF-8 text, and a path from UTF-8 text: without loss on every system
// (Windows keeps paths in UTF-16, and its narrow conversions go through a code page
// that has no room for, say, a Cyrillic folder name).
std::string pathText(const std::filesystem::path& path);
std::filesystem::path pathFromText(std::string_view utf8);

// Full path of the running executable and its folder, where every program keeps
// its files.
std::filesystem::path executablePath();
std::filesystem::path executableFolderPath();

} // namespace kernel
