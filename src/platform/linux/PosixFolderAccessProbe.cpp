/*
 * Answers folder questions with stat, access and realpath, which follow links, so a dangling link
 * counts as missing. An empty path is turned down before any system call.
 */
#include "platform/linux/PosixFolderAccessProbe.h"

#include <cstdlib>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace tdl::platform {

bool PosixFolderAccessProbe::exists(const std::string& path) const
{
    struct stat info {};
    return !path.empty() && ::stat(path.c_str(), &info) == 0;
}

bool PosixFolderAccessProbe::hasAccessMode(const std::string& path, AccessMode mode) const
{
    // The mode is passed on as a number, so the AccessMode values must be those of access(2).
    return exists(path) && ::access(path.c_str(), static_cast<int>(mode)) == 0;
}

std::optional<FolderIdentity> PosixFolderAccessProbe::identify(const std::string& path) const
{
    if (path.empty())
        return std::nullopt;
    // realpath allocates its result with malloc, so the pointer releases it with free on each
    // return.
    const std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(path.c_str(), nullptr), &std::free);
    if (!resolved)
        return std::nullopt;
    struct stat info {};
    // Asked of the canonical path, not the given one: the record describes
    // the item that path names.
    if (::stat(resolved.get(), &info) != 0)
        return std::nullopt;
    return FolderIdentity{resolved.get(), static_cast<std::uint64_t>(info.st_dev),
                          static_cast<std::uint64_t>(info.st_ino)};
}

bool PosixFolderAccessProbe::isDirectoryOwnedByUser(const std::string& path) const
{
    struct stat info {};
    // The owner is compared with the real user id, the one access(2) checks by as well.
    return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::getuid();
}

}  // namespace tdl::platform
