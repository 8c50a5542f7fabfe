#include "platform/linux/LinuxBulkDirectoryReader.h"

#include "platform/linux/BeneathOpen.h"
#include "platform/linux/LinuxBulkDirectoryRoot.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace tdl::platform {

namespace {

// The record getdents64 fills the buffer with.
struct LinuxDirent64 {
    std::uint64_t d_ino;
    std::int64_t d_off;
    unsigned short d_reclen;
    unsigned char d_type;
    char d_name[1];
};

constexpr int kFolderOpenFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

DirectoryEntryKind kindFromDirentType(unsigned char type)
{
    switch (type) {
    case DT_REG: return DirectoryEntryKind::regularFile;
    case DT_DIR: return DirectoryEntryKind::directory;
    case DT_LNK: return DirectoryEntryKind::symbolicLink;
    case DT_UNKNOWN: return DirectoryEntryKind::unknown;
    default: return DirectoryEntryKind::other;
    }
}

DirectoryEntryKind kindFromMode(std::uint16_t mode)
{
    if (S_ISREG(mode))
        return DirectoryEntryKind::regularFile;
    if (S_ISDIR(mode))
        return DirectoryEntryKind::directory;
    if (S_ISLNK(mode))
        return DirectoryEntryKind::symbolicLink;
    return DirectoryEntryKind::other;
}

}  // namespace

LinuxBulkDirectoryReader::LinuxBulkDirectoryReader(std::shared_ptr<const LinuxBulkDirectoryRoot> root)
    : m_root(std::move(root)), m_buffer(new std::byte[kBufferSize])
{}

LinuxBulkDirectoryReader::~LinuxBulkDirectoryReader() = default;

std::uint32_t LinuxBulkDirectoryReader::estimatedEntryCount(std::uint64_t linkCount)
{
    // Linux has no entry count for a directory. Its link count is 2 plus its
    // number of subfolders on ext4, xfs and tmpfs, and the scanner uses the
    // count only to decide whether a subfolder is worth handing to another
    // worker (33 entries or more) or is read by the worker that found it. What
    // makes a folder worth handing on is the subtree below it, not its files,
    // so each subfolder counts as 11 entries: a folder with three or more
    // subfolders goes to the pool, a leaf or a thin chain stays. Measured on a
    // random tree of 50,000 folders and on /usr, this beat counting subfolders
    // one by one (everything stays on one worker), handing every folder with a
    // subfolder to the pool, and handing on every folder (too many queue hops).
    constexpr std::uint64_t kEntriesPerSubfolder = 11;
    constexpr std::uint32_t kHandOn = 33;
    if (linkCount < 2)
        return kHandOn;  // btrfs and others keep 1: no clue, so spread it
    std::uint64_t estimate = (linkCount - 2) * kEntriesPerSubfolder;
    return static_cast<std::uint32_t>(std::min<std::uint64_t>(estimate, UINT32_MAX));
}

int LinuxBulkDirectoryReader::openFolder(std::string_view relativePath)
{
    // No link anywhere on the way, nothing outside the root, no other mount.
    return openBeneath(m_root->descriptor(), relativePath, kFolderOpenFlags);
}

FolderReadResult LinuxBulkDirectoryReader::readFolder(std::string_view relativePath, DirectoryEntryVisitor& visitor)
{
    int fd = openFolder(relativePath);
    if (fd < 0)
        return {FolderReadStatus::cannotOpen, -fd};

    // The folder's own device: an entry on another one is a mount point even
    // where the kernel does not report the mount-root attribute.
    struct statx self {};
    bool haveDevice = ::statx(fd, "", AT_EMPTY_PATH | AT_STATX_SYNC_AS_STAT, STATX_TYPE, &self) == 0;

    constexpr unsigned kMask = STATX_TYPE | STATX_MTIME | STATX_SIZE | STATX_BLOCKS | STATX_NLINK;
    constexpr int kStatFlags = AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT | AT_STATX_SYNC_AS_STAT;

    FolderReadResult result;
    bool visitedAny = false;
    for (;;) {
        long count = ::syscall(SYS_getdents64, fd, m_buffer.get(), kBufferSize);
        if (count == 0)
            break;
        if (count < 0) {
            result = {FolderReadStatus::failedPartWay, errno};
            break;
        }
        for (long offset = 0; offset < count;) {
            const auto* entry = reinterpret_cast<const LinuxDirent64*>(m_buffer.get() + offset);
            offset += entry->d_reclen;
            const char* name = entry->d_name;
            if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0')))
                continue;
            std::string_view nameView(name, std::strlen(name));
            if (!visitor.wantsEntry(nameView, kindFromDirentType(entry->d_type)))
                continue;
            struct statx st {};
            if (::statx(fd, name, kStatFlags, kMask, &st) != 0) {
                if (errno == ENOENT)
                    continue;  // gone since it was listed
                // A folder that can be listed but not searched (read without
                // execute permission) names its entries and hides the rest:
                // it counts as a folder that could not be opened, so it is
                // marked instead of looking complete and empty.
                const int error = errno;
                ::close(fd);
                if (!visitedAny)
                    return {FolderReadStatus::cannotOpen, error};
                return {FolderReadStatus::failedPartWay, error};
            }
            visitedAny = true;
            DirectoryEntryAttributes attributes;
            attributes.kind = kindFromMode(st.stx_mode);
            attributes.modificationSeconds = st.stx_mtime.tv_sec;
            attributes.modificationNanoseconds = st.stx_mtime.tv_nsec;
            attributes.linkCount = st.stx_nlink;
            if (attributes.kind == DirectoryEntryKind::regularFile) {
                attributes.totalSize = static_cast<std::int64_t>(st.stx_size);
                attributes.allocatedSize = static_cast<std::int64_t>(st.stx_blocks) * 512;
            } else if (attributes.kind == DirectoryEntryKind::directory) {
                bool mountRoot =
                    (st.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) && (st.stx_attributes & STATX_ATTR_MOUNT_ROOT);
                bool otherDevice =
                    haveDevice && (st.stx_dev_major != self.stx_dev_major || st.stx_dev_minor != self.stx_dev_minor);
                attributes.isMountPoint = mountRoot || otherDevice;
                attributes.entryCount = estimatedEntryCount(st.stx_nlink);
            }
            visitor.onEntry(nameView, attributes);
        }
        visitor.onEntriesBufferDone();
    }
    ::close(fd);
    return result;
}

}  // namespace tdl::platform
