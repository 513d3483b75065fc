#include "text_io.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kernel {

std::optional<std::string> readWholeFile(const std::filesystem::path& path, std::string* reason)
{
    auto fail = [&](std::string why) -> std::optional<std::string> {
        if (reason) *reason = std::move(why);
        return std::nullopt;
    };
    // Opened without blocking, so that a pipe with no writer cannot hold us.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return fail(std::strerror(errno));
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        const int error = errno;
        ::close(fd);
        return fail(std::strerror(error));
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        return fail(S_ISDIR(info.st_mode) ? std::strerror(EISDIR) : "это не обычный файл");
    }
    const std::string tooLarge = "файл больше " + std::to_string(kMaxReadBytes >> 20) + " МБ";
    if (static_cast<std::size_t>(info.st_size) > kMaxReadBytes) {
        ::close(fd);
        return fail(tooLarge);
    }
    // Read to the end, whatever the size said (files of /proc say 0).
    std::string contents;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            const int error = errno;
            ::close(fd);
            return fail(std::strerror(error));
        }
        if (n == 0)
            break;
        if (contents.size() + static_cast<std::size_t>(n) > kMaxReadBytes) {
            ::close(fd);
            return fail(tooLarge);
        }
        contents.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return contents;
}

namespace {

// Writes all of `bytes` to fd from offset 0, then cuts the file to their length and
// flushes it to disk: 0, or the error.
int rewriteDescriptor(int fd, std::string_view bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        done += static_cast<std::size_t>(n);
    }
    if (::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0 || ::fsync(fd) != 0)
        return errno;
    return 0;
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
    temporary += ".tmp" + std::to_string(::getpid());
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    created = fd >= 0;
    if (fd < 0)
        return errno;
    int error = rewriteDescriptor(fd, contents);
    // The descriptor is closed whatever fsync says; the first failure is reported.
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error == 0) {
        // Keep the permissions the user gave the old file.
        struct stat old {};
        if (::stat(target.c_str(), &old) == 0)
            ::chmod(temporary.c_str(), old.st_mode & 07777);
        if (::rename(temporary.c_str(), target.c_str()) != 0)
            error = errno;
    }
    if (error != 0)
        ::unlink(temporary.c_str());
    return error;
}

// Where no temporary file can be made beside it (a read-only folder holding a
// writable file), the file is rewritten in place, read back, and given its old
// bytes again when anything fails.
bool rewriteInPlace(const std::filesystem::path& target, std::string_view contents, std::string* reason)
{
    std::string why;
    const auto old = readWholeFile(target, &why);
    if (!old) {
        if (reason) *reason = why;
        return false;
    }
    const int fd = ::open(target.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) {
        if (reason) *reason = std::strerror(errno);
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
    ::close(fd);
    return error == 0;
}

} // namespace

bool writeFileAtomically(const std::filesystem::path& path, std::string_view contents, std::string* reason)
{
    const std::filesystem::path target = linkTarget(path);
    bool created = false;
    const int error = replaceThroughTemporary(target, contents, created);
    if (error == 0)
        return true;
    if (!created && std::filesystem::exists(target))
        return rewriteInPlace(target, contents, reason);
    if (reason)
        *reason = std::strerror(error);
    return false;
}

std::filesystem::path executablePath()
{
    std::error_code ec;
    auto path = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : path;
}

std::filesystem::path executableFolderPath()
{
    return executablePath().parent_path();
}

} // namespace kernel
