/*
 * Provides one set of file and process calls in two builds, over the Windows runtime and Win32 or
 * over POSIX, chosen at compile time; the retrying write at the end is shared and runs on
 * whichever writeAt was built. Descriptors are plain ints that the caller must close. Opens, reads
 * and single writes return -1 on failure and leave the cause in errno, so it must be read before
 * another call changes it, while functions such as statFile and replaceFile return the error
 * itself, with 0 for success.
 */
#include "common/kernel/os_files.h"

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#ifdef _WIN32
#include <io.h>
#include <process.h>
#include <windows.h>
#else
#include <csignal>
#include <unistd.h>
#endif

namespace kernel::os {

#ifdef _WIN32
namespace {
int openNative(const std::filesystem::path& p, int flags, int mode = 0)
{
    // Binary mode stops the runtime translating line ends, which would make byte counts and
    // offsets disagree with the file; no-inherit keeps child processes from holding it open.
    return ::_wopen(p.c_str(), flags | _O_BINARY | _O_NOINHERIT, mode);
}
} // namespace

int openForReading(const std::filesystem::path& p) { return openNative(p, _O_RDONLY); }
int openForRewriting(const std::filesystem::path& p) { return openNative(p, _O_RDWR); }
int createNewFile(const std::filesystem::path& p)
{
    return openNative(p, _O_WRONLY | _O_CREAT | _O_EXCL, _S_IREAD | _S_IWRITE);
}
int statFile(int fd, FileInfo& info)
{
    struct _stat64 s {};
    if (::_fstat64(fd, &s) != 0)
        return errno;
    info = {(s.st_mode & _S_IFMT) == _S_IFREG, (s.st_mode & _S_IFMT) == _S_IFDIR, s.st_size};
    return 0;
}
long long readSome(int fd, char* buffer, std::size_t size)
{
    // The runtime takes an unsigned count and returns an int, so one call moves at most 1 GiB: a 3
    // GiB request needs at least three calls.
    return ::_read(fd, buffer, static_cast<unsigned>(std::min<std::size_t>(size, 1u << 30)));
}
long long writeAt(int fd, const char* data, std::size_t size, FileOffset offset)
{
    // Seeking moves the descriptor's shared position, so a later readSome continues from after
    // this write; the POSIX build's pwrite leaves the position alone.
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
// The read-only attribute is the file's own write permission on Windows.
int writeRefused(const std::filesystem::path& p)
{
    struct _stat64 s {};
    if (::_wstat64(p.c_str(), &s) != 0 || (s.st_mode & _S_IFMT) != _S_IFREG)
        return 0;
    return (s.st_mode & _S_IWRITE) ? 0 : EACCES;
}
void keepPermissions(const std::filesystem::path&, const std::filesystem::path&) {}
// Replaces the target in one step, the new name written through to the disk.
int replaceFile(const std::filesystem::path& from, const std::filesystem::path& to)
{
    if (::MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return 0;
    return ::GetLastError() == ERROR_ACCESS_DENIED ? EACCES : EIO;
}
void removeFile(const std::filesystem::path& p) { ::_wunlink(p.c_str()); }
long long processId() { return ::_getpid(); }
bool processAlive(long long pid)
{
    if (pid <= 0 || pid > 0xFFFFFFFFll)
        return false;
    HANDLE process = ::OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(pid));
    // An invalid-parameter error means no such process; other failures, such as denied access,
    // count as alive.
    if (!process)
        return ::GetLastError() != ERROR_INVALID_PARAMETER;
    // A process that has exited can still be opened while someone holds a handle to it; the zero
    // wait times out only if it is still running.
    const bool running = ::WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
    ::CloseHandle(process);
    return running;
}
#else
namespace {
int openNative(const std::filesystem::path& p, int flags, int mode = 0)
{
    return ::open(p.c_str(), flags | O_CLOEXEC, mode);
}
} // namespace

int openForReading(const std::filesystem::path& p) { return openNative(p, O_RDONLY | O_NONBLOCK); }
int openForRewriting(const std::filesystem::path& p) { return openNative(p, O_RDWR); }
int createNewFile(const std::filesystem::path& p) { return openNative(p, O_WRONLY | O_CREAT | O_EXCL, 0644); }
int statFile(int fd, FileInfo& info)
{
    struct stat s {};
    if (::fstat(fd, &s) != 0)
        return errno;
    info = {S_ISREG(s.st_mode), S_ISDIR(s.st_mode), static_cast<long long>(s.st_size)};
    return 0;
}
long long readSome(int fd, char* buffer, std::size_t size) { return ::read(fd, buffer, size); }
long long writeAt(int fd, const char* data, std::size_t size, FileOffset offset)
{
    return ::pwrite(fd, data, size, static_cast<off_t>(offset));
}
int cutAndFlush(int fd, FileOffset size)
{
    if (::ftruncate(fd, static_cast<off_t>(size)) != 0 || ::fsync(fd) != 0)
        return errno;
    return 0;
}
int closeFile(int fd) { return ::close(fd); }
// The mode bits count even for root, who may write anyway: a file someone made
// read-only on purpose stays as it is.
int writeRefused(const std::filesystem::path& p)
{
    struct stat s {};
    if (::stat(p.c_str(), &s) != 0 || !S_ISREG(s.st_mode))
        return 0;
    if ((s.st_mode & 0222) == 0)
        return EACCES;
    // Catches what the mode bits miss, such as another user's file or a read-only mount.
    const int fd = openNative(p, O_WRONLY | O_NONBLOCK);   // opened, not changed
    if (fd < 0)
        return errno == EACCES || errno == EPERM || errno == EROFS ? errno : 0;
    ::close(fd);
    return 0;
}
void keepPermissions(const std::filesystem::path& old, const std::filesystem::path& replacement)
{
    struct stat info {};
    // The mask drops the file type bits: 0100640 becomes 0640. This must run before replaceFile,
    // while the old file still has its name.
    if (::stat(old.c_str(), &info) == 0)
        ::chmod(replacement.c_str(), info.st_mode & 07777);
}
int replaceFile(const std::filesystem::path& from, const std::filesystem::path& to)
{
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}
void removeFile(const std::filesystem::path& p) { ::unlink(p.c_str()); }
long long processId() { return ::getpid(); }
bool processAlive(long long pid)
{
    // kill treats zero and negative ids as process groups, so they must not reach it.
    if (pid <= 0 || pid > 0x7FFFFFFFll)
        return false;
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}
#endif

int writeAllAt(int fd, const char* data, std::size_t size, FileOffset offset)
{
    std::size_t done = 0;
    while (done < size) {
        // A short write resumes where it stopped: if 4 of 10 bytes go to offset 100, the next call
        // writes 6 at 104.
        const long long n = writeAt(fd, data + done, size - done, offset + static_cast<FileOffset>(done));
        if (n < 0) {
            // A signal interrupted the call before anything was written, so the same range is
            // tried again.
            if (errno == EINTR)
                continue;
            return errno;
        }
        done += static_cast<std::size_t>(n);
    }
    return 0;
}

} // namespace kernel::os
