/*
 * Holds the root folder of a scan open and records, from that one descriptor, the device and
 * identity that are later compared against. Failure to open it is passed on as an errno value,
 * both by the direct call and through the opener callback.
 */
#include "platform/linux/LinuxBulkDirectoryRoot.h"

#include "platform/linux/LinuxBulkDirectoryReader.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace tdl::platform {

foundation::Result<std::shared_ptr<LinuxBulkDirectoryRoot>, int> LinuxBulkDirectoryRoot::open(const std::string& path)
{
    int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return foundation::Failure{errno};
    // The constructor is private, so std::make_shared cannot reach it. From here the object owns
    // `fd` and closes it.
    auto root = std::shared_ptr<LinuxBulkDirectoryRoot>(new LinuxBulkDirectoryRoot(fd));
    struct statx self {};
    // The empty name examines the open descriptor itself, so a path replaced meanwhile cannot give
    // another folder's numbers. If this fails, the root is still returned, without device or
    // identity.
    if (::statx(fd, "", AT_EMPTY_PATH | AT_STATX_SYNC_AS_STAT, STATX_TYPE | STATX_INO | STATX_MNT_ID, &self) == 0) {
        root->m_hasDevice = true;
        root->m_deviceMajor = self.stx_dev_major;
        root->m_deviceMinor = self.stx_dev_minor;
        if (self.stx_mask & STATX_INO)
            root->m_identity = ScanRootIdentity{::makedev(self.stx_dev_major, self.stx_dev_minor), self.stx_ino,
                                                (self.stx_mask & STATX_MNT_ID) ? self.stx_mnt_id : 0};
    }
    return root;
}

BulkDirectoryRootOpener LinuxBulkDirectoryRoot::opener()
{
    return [](const std::string& path) -> foundation::Result<std::shared_ptr<BulkDirectoryRoot>, int> {
        auto opened = open(path);
        if (!opened)
            return foundation::Failure{opened.error()};
        return std::shared_ptr<BulkDirectoryRoot>(std::move(opened).value());
    };
}

LinuxBulkDirectoryRoot::~LinuxBulkDirectoryRoot()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

std::unique_ptr<BulkDirectoryReader> LinuxBulkDirectoryRoot::makeReader() const
{
    // shared_from_this() needs an object already owned by a shared_ptr, which open() guarantees.
    return std::make_unique<LinuxBulkDirectoryReader>(shared_from_this());
}

}  // namespace tdl::platform
