// The operating system's files, in one place: opening, sizing, writing, flushing,
// replacing and removing files, and the processes that own temporary files. Paths go
// to the system in their native form (UTF-16 on Windows), never through a narrow
// code page. Errors are errno values.
#pragma once

#include <cstddef>
#include <filesystem>

namespace kernel::os {

using FileOffset = long long;

int openForReading(const std::filesystem::path& p);   // never waits on a pipe without a writer
int openForRewriting(const std::filesystem::path& p);
int createNewFile(const std::filesystem::path& p);     // fails when anything stands at `p`

struct FileInfo {
    bool regular = false;
    bool folder = false;
    long long size = 0;
};
int statFile(int fd, FileInfo& info);   // 0 or the error

long long readSome(int fd, char* buffer, std::size_t size);
long long writeAt(int fd, const char* data, std::size_t size, FileOffset offset);
// Writes all of `bytes` at `offset`: 0, or the error.
int writeAllAt(int fd, const char* data, std::size_t size, FileOffset offset);
// Cuts the file to `size` and flushes it to disk: 0, or the error.
int cutAndFlush(int fd, FileOffset size);
int closeFile(int fd);

// Whether the user took the right to write `p` away (a file without write
// permission, or one the system refuses to open for writing): the error, or 0 when
// the file may be written or does not exist.
int writeRefused(const std::filesystem::path& p);
// The permissions the user gave the old file, on the new one.
void keepPermissions(const std::filesystem::path& old, const std::filesystem::path& replacement);
// Renames `from` over `to` in one step: 0, or the error.
int replaceFile(const std::filesystem::path& from, const std::filesystem::path& to);
void removeFile(const std::filesystem::path& p);

long long processId();
// False only when no process `pid` exists (a live process we may not inspect counts).
bool processAlive(long long pid);

} // namespace kernel::os
