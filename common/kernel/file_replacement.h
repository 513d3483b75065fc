// A file replaced whole or not at all: its new bytes go to a temporary file in the
// same folder, which is flushed to disk and renamed over the old file only when
// everything was written. Until then the old file is untouched, and a replacement
// given up (or a process killed) never leaves a half-written file under its name.
#pragma once

#include <filesystem>
#include <string_view>

namespace kernel {

class FileReplacement {
public:
    // Makes the temporary file for `path` (for its target, when it is a symbolic
    // link, so that the link stays a link). Temporary files that savers which died
    // left in that folder are removed first.
    explicit FileReplacement(const std::filesystem::path& path);
    // A replacement not committed removes its temporary file.
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // Whether the temporary file is open for writing.
    bool opened() const { return fd_ >= 0; }
    // The first error (an errno value), 0 while there is none.
    int error() const { return error_; }
    // The user took the right to write the old file away: it stays as it is.
    bool targetRefused() const { return targetRefused_; }
    // The folder allows no new file: no permission, or a read-only file system.
    bool folderRefused() const { return folderRefused_; }
    const std::filesystem::path& target() const { return target_; }

    // Appends bytes to the temporary file; false (and error()) when that failed.
    bool write(std::string_view bytes);
    // Flushes the temporary file and renames it over the target; false and error()
    // when anything failed, the old file then being kept.
    bool commit();

private:
    std::filesystem::path target_;
    std::filesystem::path temporary_;
    int fd_ = -1;
    long long written_ = 0;
    int error_ = 0;
    bool targetRefused_ = false;
    bool folderRefused_ = false;
};

// The name of the temporary file a process writes for `target`, and whether a
// file name is such a temporary file of a saver that no longer runs. Only names of
// the kinds of files the programs save (.dat, .csv, .png, .svg, .pdf) count.
std::filesystem::path temporaryPathFor(const std::filesystem::path& target, long long processId);
bool isStaleTemporary(const std::filesystem::path& name);

// The folder's stale temporary files, removed.
void removeStaleTemporaries(const std::filesystem::path& folder);

// The file a path names: symbolic links followed to their target.
std::filesystem::path linkTarget(const std::filesystem::path& path);

} // namespace kernel
