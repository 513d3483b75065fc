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

bool writeFileAtomically(const std::filesystem::path& path, std::string_view contents, std::string* reason)
{
    auto fail = [&](int error) {
        if (reason) *reason = std::strerror(error);
        return false;
    };
    std::filesystem::path temporary = path;
    temporary += ".tmp" + std::to_string(::getpid());

    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return fail(errno);
    const char* data = contents.data();
    std::size_t left = contents.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            const int error = errno;
            ::close(fd);
            ::unlink(temporary.c_str());
            return fail(error);
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    // The descriptor is closed whatever fsync says; the first failure is reported.
    const int synced = ::fsync(fd) == 0 ? 0 : errno;
    const int closed = ::close(fd) == 0 ? 0 : errno;
    if (synced != 0 || closed != 0) {
        ::unlink(temporary.c_str());
        return fail(synced != 0 ? synced : closed);
    }
    // Keep the permissions the user gave the old file.
    struct stat old {};
    if (::stat(path.c_str(), &old) == 0)
        ::chmod(temporary.c_str(), old.st_mode & 07777);
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        return fail(error);
    }
    return true;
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
