#include "platform/linux/LinuxFileAttributeReader.h"

#include "platform/api/ScannedRoots.h"
#include "platform/linux/BeneathOpen.h"
#include "platform/linux/ScannedRootOpen.h"
#include "platform/linux/UniqueFd.h"

#include <cerrno>
#include <fcntl.h>
#include <linux/fs.h>
#include <string>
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

// An item below a scan root, reached from the root (checked against the
// scan) through its folder, nothing on the way followed: `folder` and `name`
// are what the *at calls take. For an item no scan root holds (or a root
// itself) `folder` is AT_FDCWD and `name` the path.
struct Reached {
    UniqueFd root;
    UniqueFd parent;
    int folder = AT_FDCWD;
    std::string name;
    // A path usable by the path-only calls (xattrs): through /proc for an
    // item below a root.
    std::string callPath;
};

std::optional<Reached> reach(const std::string& path)
{
    Reached reached;
    std::string relative;
    const auto root = ScannedRoots::rootHolding(path, &relative);
    if (!root || relative.empty()) {
        reached.name = path;
        reached.callPath = path;
        return reached;
    }
    reached.root.reset(openScannedRoot(*root));
    if (!reached.root.valid())
        return std::nullopt;
    const auto slash = relative.rfind('/');
    reached.name = slash == std::string::npos ? relative : relative.substr(slash + 1);
    if (slash == std::string::npos) {
        reached.folder = reached.root.get();
    } else {
        const int fd =
            openBeneath(reached.root.get(), std::string_view(relative).substr(0, slash), O_PATH | O_DIRECTORY);
        if (fd < 0)
            return std::nullopt;
        reached.parent.reset(fd);
        reached.folder = fd;
    }
    reached.callPath = "/proc/self/fd/" + std::to_string(reached.folder) + "/" + reached.name;
    return reached;
}

// statx, listxattr/getxattr and FS_IOC_GETFLAGS of the running kernel; an
// item below a scan root is reached from the root (see reach()).
class LinuxFileAttributeReader final : public FileAttributeReader {
public:
    std::optional<FileStatus> status(const std::string& path) const override
    {
        const auto reached = reach(path);
        if (!reached)
            return std::nullopt;
        struct statx sx {};
        unsigned mask = STATX_BASIC_STATS | STATX_BTIME;
        if (::statx(reached->folder, reached->name.c_str(), AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT, mask, &sx) != 0)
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
        const auto reached = reach(path);
        if (!reached)
            return names;
        const char* item = reached->callPath.c_str();
        std::string buffer;
        for (int attempt = 0; attempt < 4; ++attempt) {
            ssize_t size = ::llistxattr(item, nullptr, 0);
            if (size <= 0)
                return names;
            buffer.resize(static_cast<std::size_t>(size));
            size = ::llistxattr(item, buffer.data(), buffer.size());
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
        const auto reached = reach(path);
        if (!reached)
            return false;
        if (::lgetxattr(reached->callPath.c_str(), name.c_str(), nullptr, 0) >= 0)
            return true;
        return errno == ERANGE;
    }

    std::optional<InodeFlags> inodeFlags(const std::string& path) const override
    {
        // Opening a device or FIFO can have effects of its own; only files and
        // folders carry the flags that matter here.
        const auto reached = reach(path);
        if (!reached)
            return std::nullopt;
        struct stat st {};
        if (::fstatat(reached->folder, reached->name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 ||
            !(S_ISREG(st.st_mode) || S_ISDIR(st.st_mode)))
            return std::nullopt;
        // O_PATH descriptors do not take ioctls; a plain read-only open that
        // neither follows a final link nor blocks on a FIFO or device.
        int fd =
            ::openat(reached->folder, reached->name.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY);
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
