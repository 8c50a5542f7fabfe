/*
 * Opens a scan root and compares the opened descriptor, not the path again, with the recorded
 * identity, so the check describes the very folder the caller gets.
 */
#include "platform/linux/ScannedRootOpen.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace tdl::platform {

int openScannedRoot(const ScannedRoots::Root& root)
{
    int fd = -1;
    do {
        fd = ::open(root.path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return -errno;
    struct statx st {};
    if (::statx(fd, "", AT_EMPTY_PATH | AT_STATX_SYNC_AS_STAT, STATX_INO | STATX_MNT_ID, &st) != 0) {
        // Kept before close, which may change errno.
        const int error = errno;
        ::close(fd);
        return -error;
    }
    // Zero means the mount is unknown; the mounts are compared only when both sides know theirs.
    const std::uint64_t mount = (st.stx_mask & STATX_MNT_ID) ? st.stx_mnt_id : 0;
    if (::makedev(st.stx_dev_major, st.stx_dev_minor) != root.identity.device || st.stx_ino != root.identity.inode ||
        (mount != 0 && root.identity.mountId != 0 && mount != root.identity.mountId)) {
        ::close(fd);
        return -ESTALE;
    }
    return fd;
}

}  // namespace tdl::platform
