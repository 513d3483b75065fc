/*
 * Reads whole files under a size limit, replaces file contents, converts paths to and from UTF-8,
 * and finds the running executable. A write goes through a FileReplacement first; if that cannot
 * be opened although the target exists and is not refused, the bytes go into the file itself, with
 * readWholeFile supplying both the backup and the check. Failures travel as error numbers until
 * systemReason words them.
 */
#include "common/kernel/text_io.h"

#include <cerrno>
#include <cstring>
#include <system_error>

#ifdef _WIN32
#include <windows.h>
#endif

#include "common/kernel/file_replacement.h"
#include "common/kernel/os_files.h"
#include "common/kernel/system_reason.h"

namespace kernel {

std::string pathText(const std::filesystem::path& path)
{
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

std::filesystem::path pathFromText(std::string_view utf8)
{
    // The char8_t string makes the path constructor take the bytes as UTF-8 instead of the
    // system's narrow encoding.
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::optional<std::string> readWholeFile(const std::filesystem::path& path, std::string* reason)
{
    auto fail = [&](std::string why) -> std::optional<std::string> {
        if (reason) *reason = std::move(why);
        return std::nullopt;
    };
    const int fd = os::openForReading(path);
    if (fd < 0)
        return fail(systemReason(errno));
    os::FileInfo info;
    if (const int error = os::statFile(fd, info); error != 0) {
        os::closeFile(fd);
        return fail(systemReason(error));
    }
    if (!info.regular) {
        os::closeFile(fd);
        return fail(info.folder ? systemReason(EISDIR) : "это не обычный файл");
    }
    const std::string tooLarge = "файл больше " + std::to_string(kMaxReadBytes >> 20) + " МБ";
    // The reported size refuses a large file before any of it is read; the loop below checks again
    // because the file may grow or report 0.
    if (static_cast<unsigned long long>(info.size) > kMaxReadBytes) {
        os::closeFile(fd);
        return fail(tooLarge);
    }
    // Read to the end, whatever the size said (files of /proc say 0).
    std::string contents;
    char buffer[65536];
    for (;;) {
        const long long n = os::readSome(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            // Saved first, since closing may change errno.
            const int error = errno;
            os::closeFile(fd);
            return fail(systemReason(error));
        }
        if (n == 0)
            break;
        // Tested before appending, so contents never passes the limit: exactly 4194304 bytes are
        // accepted, one more is refused.
        if (contents.size() + static_cast<std::size_t>(n) > kMaxReadBytes) {
            os::closeFile(fd);
            return fail(tooLarge);
        }
        contents.append(buffer, static_cast<std::size_t>(n));
    }
    os::closeFile(fd);
    return contents;
}

namespace {

// Writes all of `bytes` to fd from offset 0, then cuts the file to their length and
// flushes it to disk: 0, or the error.
int rewriteDescriptor(int fd, std::string_view bytes)
{
    const int error = os::writeAllAt(fd, bytes.data(), bytes.size(), 0);
    // Cutting matters when the new text is shorter: 60 bytes written over 100 would otherwise
    // leave the last 40 old ones.
    return error != 0 ? error : os::cutAndFlush(fd, static_cast<os::FileOffset>(bytes.size()));
}

bool refusedForPermission(int error)
{
    return error == EACCES || error == EPERM || error == EROFS;
}

// Where no temporary file can be made beside it (a read-only folder holding a
// writable file), the file is rewritten in place, read back, and given its old
// bytes again when anything fails.
bool rewriteInPlace(const std::filesystem::path& target, std::string_view contents, std::string* reason,
                    bool* readOnly)
{
    std::string why;
    // The backup must be complete before the file is opened for writing; a target that
    // readWholeFile refuses, for its size say, is left untouched.
    const auto old = readWholeFile(target, &why);
    if (!old) {
        if (reason) *reason = why;
        return false;
    }
    const int fd = os::openForRewriting(target);
    if (fd < 0) {
        const int error = errno;
        if (reason) *reason = systemReason(error);
        if (readOnly) *readOnly = refusedForPermission(error);
        return false;
    }
    int error = rewriteDescriptor(fd, contents);
    if (error == 0) {
        // fd stays open during the check, so a mismatch can still be undone through it.
        const auto back = readWholeFile(target, &why);
        if (!back || *back != contents)
            error = EIO;
    }
    if (error != 0) {
        const bool restored = rewriteDescriptor(fd, *old) == 0;
        if (reason)
            *reason = std::string(systemReason(error)) +
                      (restored ? "; прежнее содержимое файла восстановлено" : "; восстановить файл не удалось");
    }
    os::closeFile(fd);
    return error == 0;
}

} // namespace

bool writeFileAtomically(const std::filesystem::path& path, std::string_view contents, std::string* reason,
                         bool* readOnly)
{
    if (readOnly)
        *readOnly = false;
    FileReplacement file(path);
    if (file.opened() && file.write(contents) && file.commit())
        return true;
    if (!file.opened() && !file.targetRefused() && std::filesystem::exists(file.target()))
        return rewriteInPlace(file.target(), contents, reason, readOnly);
    if (reason)
        *reason = systemReason(file.error());
    // Neither the folder nor the file may be written: an installed copy.
    if (readOnly)
        *readOnly = file.folderRefused() && (file.targetRefused() || !std::filesystem::exists(file.target()));
    return false;
}

std::filesystem::path executablePath()
{
#ifdef _WIN32
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        // A path that does not fit is cut and the call returns the buffer's full size, so n equal
        // to that size means trying again with twice the room: 260 characters, then 520.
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
    // An unreadable link gives an empty path, and executableFolderPath then returns an empty one
    // too.
    return ec ? std::filesystem::path() : path;
#endif
}

std::filesystem::path executableFolderPath()
{
    return executablePath().parent_path();
}

} // namespace kernel
