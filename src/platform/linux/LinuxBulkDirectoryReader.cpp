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

// Whether `path` lies below `folder` (both relative to the root; "" is the root).
bool isBelow(std::string_view path, std::string_view folder)
{
    if (folder.empty())
        return !path.empty();
    return path.size() > folder.size() && path[folder.size()] == '/' && path.substr(0, folder.size()) == folder;
}

}  // namespace

LinuxBulkDirectoryReader::LinuxBulkDirectoryReader(std::shared_ptr<const LinuxBulkDirectoryRoot> root,
                                                   EntryStatFunction entryStat)
    : m_root(std::move(root)), m_entryStat(entryStat ? entryStat : &::statx), m_buffer(new std::byte[kBufferSize])
{
    m_kept.reserve(kMaxKeptFolders);
}

LinuxBulkDirectoryReader::~LinuxBulkDirectoryReader()
{
    closeKeptFrom(0);
}

void LinuxBulkDirectoryReader::closeKeptFrom(std::size_t index)
{
    while (m_keptCount > index) {
        --m_keptCount;
        ::close(m_kept[m_keptCount].fd);
        m_kept[m_keptCount].fd = -1;
    }
}

int LinuxBulkDirectoryReader::openFolder(std::string_view relativePath)
{
    while (m_keptCount > 0 && !isBelow(relativePath, m_kept[m_keptCount - 1].relativePath))
        closeKeptFrom(m_keptCount - 1);
    // No link anywhere on the way, nothing outside the root (nor outside the
    // kept folder, itself reached that way), no other mount.
    if (m_keptCount == 0)
        return openBeneath(m_root->descriptor(), relativePath, kFolderOpenFlags);
    const KeptFolder& base = m_kept[m_keptCount - 1];
    std::size_t restStart = base.relativePath.empty() ? 0 : base.relativePath.size() + 1;
    return openBeneath(base.fd, relativePath.substr(restStart), kFolderOpenFlags);
}

void LinuxBulkDirectoryReader::keepOrClose(std::string_view relativePath, int fd, bool hasSubfolders)
{
    if (!hasSubfolders) {
        ::close(fd);
        return;
    }
    if (m_keptCount == kMaxKeptFolders) {
        // The shallowest goes: the folders read next lie below the deepest.
        ::close(m_kept[0].fd);
        std::rotate(m_kept.begin(), m_kept.begin() + 1, m_kept.begin() + static_cast<std::ptrdiff_t>(m_keptCount));
        --m_keptCount;
    }
    if (m_kept.size() == m_keptCount)
        m_kept.emplace_back();
    KeptFolder& slot = m_kept[m_keptCount++];
    slot.relativePath.assign(relativePath);
    slot.fd = fd;
}

FolderReadResult LinuxBulkDirectoryReader::readFolder(std::string_view relativePath, DirectoryEntryVisitor& visitor)
{
    int fd = openFolder(relativePath);
    if (fd < 0)
        return {FolderReadStatus::cannotOpen, -fd};

    // An entry on another device than the root's is a mount point (or a
    // btrfs subvolume) even where the kernel does not report the mount-root
    // attribute; every folder read is on the root's device (see the root).
    const bool haveDevice = m_root->hasDevice();
    const std::uint32_t deviceMajor = m_root->deviceMajor();
    const std::uint32_t deviceMinor = m_root->deviceMinor();

    constexpr unsigned kMask = STATX_TYPE | STATX_MTIME | STATX_SIZE | STATX_BLOCKS | STATX_NLINK | STATX_INO;
    constexpr int kStatFlags = AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT | AT_STATX_SYNC_AS_STAT;

    FolderReadResult result;
    bool visitedAny = false;
    bool hasSubfolders = false;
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
            if (m_entryStat(fd, name, kStatFlags, kMask, &st) != 0) {
                const int error = errno;
                if (error == ENOENT)
                    continue;  // gone since it was listed
                if (error == EACCES) {
                    // A folder that can be listed but not searched (read
                    // without execute permission) names its entries and hides
                    // the rest: it counts as a folder that could not be
                    // opened, so it is marked instead of looking complete and
                    // empty.
                    keepOrClose(relativePath, fd, false);
                    return {visitedAny ? FolderReadStatus::failedPartWay : FolderReadStatus::cannotOpen, error};
                }
                // One unreadable entry (EIO, ESTALE...): the others are still
                // read, and the folder does not pass for complete.
                if (result.status == FolderReadStatus::read)
                    result = {FolderReadStatus::failedPartWay, error};
                continue;
            }
            visitedAny = true;
            DirectoryEntryAttributes attributes;
            attributes.kind = kindFromMode(st.stx_mode);
            attributes.modificationSeconds = st.stx_mtime.tv_sec;
            attributes.modificationNanoseconds = st.stx_mtime.tv_nsec;
            attributes.linkCount = st.stx_nlink;
            attributes.device = (static_cast<std::uint64_t>(st.stx_dev_major) << 32) | st.stx_dev_minor;
            attributes.inode = st.stx_ino;
            if (attributes.kind == DirectoryEntryKind::regularFile) {
                attributes.totalSize = static_cast<std::int64_t>(st.stx_size);
                attributes.allocatedSize = static_cast<std::int64_t>(st.stx_blocks) * 512;
            } else if (attributes.kind == DirectoryEntryKind::directory) {
                bool mountRoot =
                    (st.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) && (st.stx_attributes & STATX_ATTR_MOUNT_ROOT);
                bool otherDevice = haveDevice && (st.stx_dev_major != deviceMajor || st.stx_dev_minor != deviceMinor);
                attributes.isMountPoint = mountRoot || otherDevice;
                hasSubfolders |= !attributes.isMountPoint;
            }
            visitor.onEntry(nameView, attributes);
        }
        visitor.onEntriesBufferDone();
    }
    keepOrClose(relativePath, fd, hasSubfolders);
    return result;
}

}  // namespace tdl::platform
