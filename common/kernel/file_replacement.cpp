/*
 * Saves a file by writing a temporary one beside it and putting that in the target's place only
 * once it is complete. The constructor follows symbolic links to the real target, clears
 * temporaries left by dead processes and opens its own; write() appends to it, and commit()
 * flushes, closes and swaps it in. The first error stays in error_ and makes later calls to
 * write() and commit() return false. Without a commit, the destructor deletes the temporary and
 * the target keeps its old content.
 */
#include "common/kernel/file_replacement.h"

#include <array>
#include <cerrno>
#include <string>
#include <system_error>

#include "common/kernel/os_files.h"

namespace kernel {

namespace {

constexpr std::string_view kTemporaryMark = ".tmp";

bool refusedForPermission(int error)
{
    return error == EACCES || error == EPERM || error == EROFS;
}

// The process number in "<name>.<kind>.tmp<digits>", or -1 when the name is not one
// of our temporary files.
long long temporaryOwner(const std::filesystem::path& name)
{
    static constexpr std::array<std::string_view, 5> kinds = {".dat", ".csv", ".png", ".svg", ".pdf"};
    const std::u8string utf8 = name.filename().u8string();   // any file name, on every system
    const std::string text(utf8.begin(), utf8.end());
    // For "run.csv.tmp12" the last mark is at 7, leaving "run.csv" as the saved name and 12 as the
    // process number.
    const std::size_t mark = text.rfind(kTemporaryMark);
    if (mark == std::string::npos)
        return -1;
    const std::string_view digits = std::string_view(text).substr(mark + kTemporaryMark.size());
    // Ten digits at most also keeps std::stoll below from overflowing.
    if (digits.empty() || digits.size() > 10 || digits.find_first_not_of("0123456789") != std::string_view::npos)
        return -1;
    const std::string_view saved = std::string_view(text).substr(0, mark);
    bool known = false;
    for (const std::string_view kind : kinds)
        known = known || (saved.size() > kind.size() && saved.substr(saved.size() - kind.size()) == kind);
    return known ? std::stoll(std::string(digits)) : -1;
}

} // namespace

std::filesystem::path temporaryPathFor(const std::filesystem::path& target, long long processId)
{
    std::filesystem::path temporary = target;
    // Appending with += keeps the temporary in the target's own folder.
    temporary += std::string(kTemporaryMark) + std::to_string(processId);
    return temporary;
}

bool isStaleTemporary(const std::filesystem::path& name)
{
    const long long owner = temporaryOwner(name);
    // This process's own number is excluded, because another save of its own may still be under
    // way.
    return owner > 0 && owner != os::processId() && !os::processAlive(owner);
}

void removeStaleTemporaries(const std::filesystem::path& folder)
{
    std::error_code ec;
    // A bare file name has an empty parent path, which stands for the current folder.
    std::filesystem::directory_iterator entries(folder.empty() ? "." : folder, ec);
    for (; !ec && entries != std::filesystem::directory_iterator(); entries.increment(ec)) {
        const auto& entry = *entries;
        // Kept apart from ec, so that one unreadable entry does not end the whole scan.
        std::error_code kindError;
        if (entry.is_regular_file(kindError) && !entry.is_symlink(kindError) && isStaleTemporary(entry.path()))
            os::removeFile(entry.path());
    }
}

std::filesystem::path linkTarget(const std::filesystem::path& path)
{
    std::filesystem::path target = path;
    std::error_code ec;
    // The limit of 40 ends a loop of links. A relative link counts from its own folder: /a/x
    // pointing to ../b/y gives /a/../b/y.
    for (int depth = 0; depth < 40 && std::filesystem::is_symlink(target, ec); ++depth) {
        const std::filesystem::path next = std::filesystem::read_symlink(target, ec);
        if (ec)
            break;
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
    return target;
}

// temporary_ is built from target_, so target_ must stay declared first in the class.
FileReplacement::FileReplacement(const std::filesystem::path& path)
    : target_(linkTarget(path)), temporary_(temporaryPathFor(target_, os::processId()))
{
    removeStaleTemporaries(target_.parent_path());
    const int refused = os::writeRefused(target_);
    fd_ = os::createNewFile(temporary_);
    if (fd_ < 0) {
        error_ = errno;
        folderRefused_ = refusedForPermission(error_);
    }
    if (refused) {
        // Asked only after trying the folder, so that a read-only copy (file and
        // folder alike) is told apart from a file the user protected.
        targetRefused_ = true;
        error_ = refused;
        if (fd_ >= 0) {
            os::closeFile(fd_);
            os::removeFile(temporary_);
            fd_ = -1;
        }
    }
}

FileReplacement::~FileReplacement()
{
    if (fd_ >= 0) {
        os::closeFile(fd_);
        os::removeFile(temporary_);
    }
}

bool FileReplacement::write(std::string_view bytes)
{
    if (fd_ < 0 || error_ != 0)
        return false;
    // written_ is the offset of this piece, so successive calls lay their bytes end to end.
    error_ = os::writeAllAt(fd_, bytes.data(), bytes.size(), written_);
    written_ += static_cast<long long>(bytes.size());
    return error_ == 0;
}

bool FileReplacement::commit()
{
    if (fd_ < 0 || error_ != 0)
        return false;
    error_ = os::cutAndFlush(fd_, written_);
    // The descriptor is closed whatever the flush said; the first failure is kept.
    if (os::closeFile(fd_) != 0 && error_ == 0)
        error_ = errno;
    // Cleared before the swap, so that the destructor neither closes the descriptor again nor
    // removes the temporary path.
    fd_ = -1;
    if (error_ == 0) {
        os::keepPermissions(target_, temporary_);
        error_ = os::replaceFile(temporary_, target_);
    }
    if (error_ != 0)
        os::removeFile(temporary_);
    return error_ == 0;
}

} // namespace kernel
