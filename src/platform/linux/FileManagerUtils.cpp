/*
 * Answers yes-or-no questions about a path from stat, lstat and, for the immutable flag, an ioctl
 * on a briefly opened descriptor. stat fails on a broken link, so the existence tests fall back to
 * isFileAtPathSymbolicLink(), which looks at the link itself. A failed call counts as no.
 */
#include "platform/linux/FileManagerUtils.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tdl::platform {

bool FileManagerUtils::isFileLocked(const std::string& path)
{
    if (path.empty())
        return false;
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !(S_ISREG(info.st_mode) || S_ISDIR(info.st_mode)))
        return false;
    // The item can change after the lstat: O_NOFOLLOW refuses a link put there since, and
    // O_NONBLOCK keeps a pipe from stalling the open.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return false;
    int flags = 0;
    // File systems without inode flags fail this call, so `flags` counts only when it succeeded.
    const bool read = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    ::close(fd);
    return read && (flags & FS_IMMUTABLE_FL) != 0;
}

bool FileManagerUtils::fileExistsWithoutTraversingSymbolicLinkAtPath(const std::string& path)
{
    if (path.empty())
        return false;
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 || isFileAtPathSymbolicLink(path);
}

bool FileManagerUtils::fileExistsWithoutTraversingSymbolicLinkAtPath(const std::string& path, bool* isDirectory)
{
    if (path.empty()) {
        if (isDirectory)
            *isDirectory = false;
        return false;
    }
    if (!isDirectory)
        return fileExistsWithoutTraversingSymbolicLinkAtPath(path);
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0) {
        *isDirectory = S_ISDIR(info.st_mode);
        return true;
    }
    *isDirectory = false;
    return isFileAtPathSymbolicLink(path);
}

bool FileManagerUtils::isFileAtPathSymbolicLink(const std::string& path)
{
    struct stat info {};
    return !path.empty() && ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

}  // namespace tdl::platform
