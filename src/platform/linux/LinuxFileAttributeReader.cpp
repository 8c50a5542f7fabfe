#include "platform/linux/LinuxFileAttributeReader.h"

#include <cerrno>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace tdl::platform {

namespace {

FileStatus::Date toDate(const struct statx_timestamp& ts)
{
    using namespace std::chrono;
    return FileStatus::Date(duration_cast<system_clock::duration>(seconds(ts.tv_sec) + nanoseconds(ts.tv_nsec)));
}

// statx, listxattr/getxattr and FS_IOC_GETFLAGS of the running kernel.
class LinuxFileAttributeReader final : public FileAttributeReader {
public:
    std::optional<FileStatus> status(const std::string& path) const override
    {
        struct statx sx {};
        unsigned mask = STATX_BASIC_STATS | STATX_BTIME;
        if (::statx(AT_FDCWD, path.c_str(), AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT, mask, &sx) != 0)
            return std::nullopt;
        FileStatus st;
        st.isDirectory = S_ISDIR(sx.stx_mode);
        st.isRegularFile = S_ISREG(sx.stx_mode);
        st.isSymbolicLink = S_ISLNK(sx.stx_mode);
        st.isMountRoot =
            (sx.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) && (sx.stx_attributes & STATX_ATTR_MOUNT_ROOT);
        st.device = (static_cast<std::uint64_t>(sx.stx_dev_major) << 32) | sx.stx_dev_minor;
        st.inode = sx.stx_ino;
        st.linkCount = sx.stx_nlink;
        st.logicalSize = static_cast<std::int64_t>(sx.stx_size);
        st.allocatedSize = static_cast<std::int64_t>(sx.stx_blocks) * 512;
        if (sx.stx_mask & STATX_MTIME)
            st.modificationDate = toDate(sx.stx_mtime);
        if (sx.stx_mask & STATX_ATIME)
            st.accessDate = toDate(sx.stx_atime);
        if (sx.stx_mask & STATX_CTIME)
            st.statusChangeDate = toDate(sx.stx_ctime);
        if (sx.stx_mask & STATX_BTIME)
            st.creationDate = toDate(sx.stx_btime);
        return st;
    }

    std::vector<std::string> extendedAttributeNames(const std::string& path) const override
    {
        std::vector<std::string> names;
        std::string buffer;
        for (int attempt = 0; attempt < 4; ++attempt) {
            ssize_t size = ::llistxattr(path.c_str(), nullptr, 0);
            if (size <= 0)
                return names;
            buffer.resize(static_cast<std::size_t>(size));
            size = ::llistxattr(path.c_str(), buffer.data(), buffer.size());
            if (size < 0 && errno == ERANGE)
                continue;  // grew between the two calls
            if (size < 0)
                return names;
            buffer.resize(static_cast<std::size_t>(size));
            break;
        }
        std::size_t start = 0;
        while (start < buffer.size()) {
            std::size_t end = buffer.find('\0', start);
            if (end == std::string::npos)
                end = buffer.size();
            std::string name = buffer.substr(start, end - start);
            if (name.rfind("user.", 0) == 0)
                names.push_back(std::move(name));
            start = end + 1;
        }
        return names;
    }

    bool hasExtendedAttribute(const std::string& path, const std::string& name) const override
    {
        if (::lgetxattr(path.c_str(), name.c_str(), nullptr, 0) >= 0)
            return true;
        return errno == ERANGE;
    }

    std::optional<InodeFlags> inodeFlags(const std::string& path) const override
    {
        // Opening a device or FIFO can have effects of its own; only files and
        // folders carry the flags that matter here.
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !(S_ISREG(st.st_mode) || S_ISDIR(st.st_mode)))
            return std::nullopt;
        // O_PATH descriptors do not take ioctls; a plain read-only open that
        // neither follows a final link nor blocks on a FIFO or device.
        int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY);
        if (fd < 0)
            return std::nullopt;
        int flags = 0;
        int rc = ::ioctl(fd, FS_IOC_GETFLAGS, &flags);
        ::close(fd);
        if (rc != 0)
            return std::nullopt;
        InodeFlags out;
        out.immutable = flags & FS_IMMUTABLE_FL;
        out.appendOnly = flags & FS_APPEND_FL;
        return out;
    }

    std::optional<FileSystemSpace> fileSystemSpace(const std::string& path) const override
    {
        struct statvfs vfs {};
        if (::statvfs(path.c_str(), &vfs) != 0)
            return std::nullopt;
        FileSystemSpace space;
        space.totalBytes = static_cast<std::int64_t>(vfs.f_blocks) * static_cast<std::int64_t>(vfs.f_frsize);
        space.freeBytes = static_cast<std::int64_t>(vfs.f_bavail) * static_cast<std::int64_t>(vfs.f_frsize);
        return space;
    }
};

}  // namespace

std::shared_ptr<const FileAttributeReader> makeLinuxFileAttributeReader()
{
    return std::make_shared<const LinuxFileAttributeReader>();
}

}  // namespace tdl::platform
