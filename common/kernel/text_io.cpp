#include "common/kernel/text_io.h"

#include <cerrno>
#include <cstdio>
#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#ifdef _WIN32
#include <io.h>
#include <process.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace kernel {

// The operating system, in one place: opening, sizing, writing, flushing, replacing
// and removing files, and the process's own identity. Paths go to the system in its
// native form (UTF-16 on Windows), never through a narrow code page.
namespace {

#ifdef _WIN32
using FileStat = struct _stat64;
using FileOffset = long long;
int openFile(const std::filesystem::path& p, int flags, int mode = 0)
{
    return ::_wopen(p.c_str(), flags | _O_BINARY | _O_NOINHERIT, mode);
}
constexpr int readOnly = _O_RDONLY;
constexpr int readWrite = _O_RDWR;
constexpr int createNew = _O_WRONLY | _O_CREAT | _O_EXCL;
constexpr int newFileMode = _S_IREAD | _S_IWRITE;
int statFile(int fd, FileStat& info) { return ::_fstat64(fd, &info); }
bool isRegular(const FileStat& info) { return (info.st_mode & _S_IFMT) == _S_IFREG; }
bool isFolder(const FileStat& info) { return (info.st_mode & _S_IFMT) == _S_IFDIR; }
long long readSome(int fd, char* buffer, unsigned size) { return ::_read(fd, buffer, size); }
long long writeAt(int fd, const char* data, std::size_t size, FileOffset offset)
{
    if (::_lseeki64(fd, offset, SEEK_SET) < 0)
        return -1;
    return ::_write(fd, data, static_cast<unsigned>(std::min<std::size_t>(size, 1u << 30)));
}
int cutAndFlush(int fd, FileOffset size)
{
    if (::_chsize_s(fd, size) != 0 || ::_commit(fd) != 0)
        return errno ? errno : EIO;
    return 0;
}
int closeFile(int fd) { return ::_close(fd); }
int processId() { return ::_getpid(); }
void keepPermissions(const std::filesystem::path&, const std::filesystem::path&) {}
// Replaces the target in one step, the new name written through to the disk.
int replaceFile(const std::filesystem::path& from, const std::filesystem::path& to)
{
    if (::MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return 0;
    return ::GetLastError() == ERROR_ACCESS_DENIED ? EACCES : EIO;
}
void removeFile(const std::filesystem::path& p) { ::_wunlink(p.c_str()); }
#else
using FileStat = struct stat;
using FileOffset = off_t;
int openFile(const std::filesystem::path& p, int flags, int mode = 0)
{
    return ::open(p.c_str(), flags | O_CLOEXEC, mode);
}
constexpr int readOnly = O_RDONLY | O_NONBLOCK;   // a pipe with no writer cannot hold us
constexpr int readWrite = O_RDWR;
constexpr int createNew = O_WRONLY | O_CREAT | O_EXCL;
constexpr int newFileMode = 0644;
int statFile(int fd, FileStat& info) { return ::fstat(fd, &info); }
bool isRegular(const FileStat& info) { return S_ISREG(info.st_mode); }
bool isFolder(const FileStat& info) { return S_ISDIR(info.st_mode); }
long long readSome(int fd, char* buffer, std::size_t size) { return ::read(fd, buffer, size); }
long long writeAt(int fd, const char* data, std::size_t size, FileOffset offset)
{
    return ::pwrite(fd, data, size, offset);
}
int cutAndFlush(int fd, FileOffset size)
{
    if (::ftruncate(fd, size) != 0 || ::fsync(fd) != 0)
        return errno;
    return 0;
}
int closeFile(int fd) { return ::close(fd); }
int processId() { return ::getpid(); }
// The permissions the user gave the old file, on the new one.
void keepPermissions(const std::filesystem::path& old, const std::filesystem::path& replacement)
{
    struct stat info {};
    if (::stat(old.c_str(), &info) == 0)
        ::chmod(replacement.c_str(), info.st_mode & 07777);
}
int replaceFile(const std::filesystem::path& from, const std::filesystem::path& to)
{
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}
void removeFile(const std::filesystem::path& p) { ::unlink(p.c_str()); }
#endif

} // namespace

std::string pathText(const std::filesystem::path& path)
{
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

std::filesystem::path pathFromText(std::string_view utf8)
{
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::optional<std::string> readWholeFile(const std::filesystem::path& path, std::string* reason)
{
    auto fail = [&](std::string why) -> std::optional<std::string> {
        if (reason) *reason = std::move(why);
        return std::nullopt;
    };
    const int fd = openFile(path, readOnly);
    if (fd < 0)
        return fail(std::strerror(errno));
    FileStat info {};
    if (statFile(fd, info) != 0) {
        const int error = errno;
        closeFile(fd);
        return fail(std::strerror(error));
    }
    if (!isRegular(info)) {
        closeFile(fd);
        return fail(isFolder(info) ? std::strerror(EISDIR) : "это не обычный файл");
    }
    const std::string tooLarge = "файл больше " + std::to_string(kMaxReadBytes >> 20) + " МБ";
    if (static_cast<std::size_t>(info.st_size) > kMaxReadBytes) {
        closeFile(fd);
        return fail(tooLarge);
    }
    // Read to the end, whatever the size said (files of /proc say 0).
    std::string contents;
    char buffer[65536];
    for (;;) {
        const long long n = readSome(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            const int error = errno;
            closeFile(fd);
            return fail(std::strerror(error));
        }
        if (n == 0)
            break;
        if (contents.size() + static_cast<std::size_t>(n) > kMaxReadBytes) {
            closeFile(fd);
            return fail(tooLarge);
        }
        contents.append(buffer, static_cast<std::size_t>(n));
    }
    closeFile(fd);
    return contents;
}

namespace {

// Writes all of `bytes` to fd from offset 0, then cuts the file to their length and
// flushes it to disk: 0, or the error.
int rewriteDescriptor(int fd, std::string_view bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const long long n = writeAt(fd, bytes.data() + done, bytes.size() - done, static_cast<FileOffset>(done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        done += static_cast<std::size_t>(n);
    }
    return cutAndFlush(fd, static_cast<FileOffset>(bytes.size()));
}

// The file a path names: symbolic links followed to their target, so that a write
// replaces the target's contents and the link stays a link.
std::filesystem::path linkTarget(const std::filesystem::path& path)
{
    std::filesystem::path target = path;
    std::error_code ec;
    for (int depth = 0; depth < 40 && std::filesystem::is_symlink(target, ec); ++depth) {
        const std::filesystem::path next = std::filesystem::read_symlink(target, ec);
        if (ec)
            break;
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
    return target;
}

// The temporary file, written and flushed, renamed over the target: 0, or the error
// and whether the temporary file could be made at all.
int replaceThroughTemporary(const std::filesystem::path& target, std::string_view contents, bool& created)
{
    std::filesystem::path temporary = target;
    temporary += ".tmp" + std::to_string(processId());
    const int fd = openFile(temporary, createNew, newFileMode);
    created = fd >= 0;
    if (fd < 0)
        return errno;
    int error = rewriteDescriptor(fd, contents);
    // The descriptor is closed whatever fsync says; the first failure is reported.
    if (closeFile(fd) != 0 && error == 0)
        error = errno;
    if (error == 0) {
        keepPermissions(target, temporary);
        error = replaceFile(temporary, target);
    }
    if (error != 0)
        removeFile(temporary);
    return error;
}

// Where no temporary file can be made beside it (a read-only folder holding a
// writable file), the file is rewritten in place, read back, and given its old
// bytes again when anything fails.
bool refusedForPermission(int error)
{
    return error == EACCES || error == EPERM || error == EROFS;
}

bool rewriteInPlace(const std::filesystem::path& target, std::string_view contents, std::string* reason,
                    bool* readOnly)
{
    std::string why;
    const auto old = readWholeFile(target, &why);
    if (!old) {
        if (reason) *reason = why;
        return false;
    }
    const int fd = openFile(target, readWrite);
    if (fd < 0) {
        const int error = errno;
        if (reason) *reason = std::strerror(error);
        if (readOnly) *readOnly = refusedForPermission(error);
        return false;
    }
    int error = rewriteDescriptor(fd, contents);
    if (error == 0) {
        const auto back = readWholeFile(target, &why);
        if (!back || *back != contents)
            error = EIO;
    }
    if (error != 0) {
        const bool restored = rewriteDescriptor(fd, *old) == 0;
        if (reason)
            *reason = std::string(std::strerror(error)) +
                      (restored ? "; прежнее содержимое файла восстановлено" : "; восстановить файл не удалось");
    }
    closeFile(fd);
    return error == 0;
}

} // namespace

bool writeFileAtomically(const std::filesystem::path& path, std::string_view contents, std::string* reason,
                         bool* readOnly)
{
    if (readOnly)
        *readOnly = false;
    const std::filesystem::path target = linkTarget(path);
    bool created = false;
    const int error = replaceThroughTemporary(target, contents, created);
    if (error == 0)
        return true;
    if (!created && std::filesystem::exists(target))
        return rewriteInPlace(target, contents, reason, readOnly);
    if (reason)
        *reason = std::strerror(error);
    if (readOnly)
        *readOnly = !created && refusedForPermission(error);
    return false;
}

std::filesystem::path executablePath()
{
#ifdef _WIN32
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = ::GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (n == 0)
            return {};
        if (n < buffer.size())
            return std::filesystem::path(buffer.substr(0, n));
        buffer.resize(buffer.size() * 2);
    }
#else
    std::error_code ec;
    auto path = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : path;
#endif
}

std::filesystem::path executableFolderPath()
{
    return executablePath().parent_path();
}

} // namespace kernel
