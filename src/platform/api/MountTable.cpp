/*
 * Picks the mount that an absolute path lies on from a list of mounts, and classes a volume as
 * remote by its file-system type. Both of these work on their arguments alone, while the question
 * about a path first goes through the virtual mountForPath and then asks isRemovable of the mount
 * found.
 */
#include "platform/api/MountTable.h"

#include <array>

namespace tdl::platform {

namespace {

// Whether `mountPoint` is `path` or one of its ancestors, by path components.
bool mountPointCovers(std::string_view mountPoint, std::string_view path)
{
    // The root needs its own case: for "/home" the byte after the prefix "/" is "h", which the
    // boundary check below would reject.
    if (mountPoint == "/")
        return !path.empty() && path.front() == '/';
    if (!path.starts_with(mountPoint))
        return false;
    // The match must end at a component boundary, so "/mnt/a" covers "/mnt/a/x" but not "/mnt/ab".
    return path.size() == mountPoint.size() || path[mountPoint.size()] == '/';
}

}  // namespace

bool MountTable::isOnRemoteOrRemovableVolume(const std::string& path) const
{
    const auto mount = mountForPath(path);
    if (!mount)
        return false;
    return isRemote(*mount) || isRemovable(*mount);
}

bool MountTable::isRemoteFileSystemType(std::string_view fsType)
{
    // Kernel network file systems.
    static constexpr std::array<std::string_view, 14> kRemote = {"nfs",    "nfs4", "cifs",  "smb3", "smbfs",
                                                                 "ncpfs",  "9p",   "afs",   "ceph", "glusterfs",
                                                                 "lustre", "coda", "davfs", "sshfs"};
    // FUSE network file systems report "fuse.<program>"; gvfsd-fuse exposes
    // the desktop's network shares (SFTP, SMB, WebDAV, FTP) under /run/user.
    static constexpr std::array<std::string_view, 13> kRemoteFuse = {
        "sshfs",     "rclone",    "s3fs",     "gcsfuse",    "goofys",  "davfs2", "curlftpfs",
        "glusterfs", "ceph-fuse", "smbnetfs", "gvfsd-fuse", "httpfs2", "afpfs"};
    for (auto type : kRemote)
        if (fsType == type)
            return true;
    constexpr std::string_view kFusePrefix = "fuse.";
    // The rest of the type is compared whole: "fuse.sshfs" leaves "sshfs" and is remote, while a
    // bare "fuse" counts as local.
    if (fsType.starts_with(kFusePrefix)) {
        const auto program = fsType.substr(kFusePrefix.size());
        for (auto type : kRemoteFuse)
            if (program == type)
                return true;
    }
    return false;
}

std::optional<MountEntry> MountTable::selectMount(const std::vector<MountEntry>& entries,
                                                  std::string_view canonicalPath, std::optional<Device> device)
{
    if (canonicalPath.empty() || canonicalPath.front() != '/')
        return std::nullopt;
    const MountEntry* best = nullptr;
    bool bestMatchesDevice = false;
    for (const auto& entry : entries) {
        if (!mountPointCovers(entry.mountPoint, canonicalPath))
            continue;
        const bool matchesDevice = device && entry.deviceMajor == device->major && entry.deviceMinor == device->minor;
        // A device match outranks length: a matching "/" beats a longer "/mnt/a" of another
        // device, whichever comes first. Without a device no entry matches, so length alone
        // decides.
        if (best) {
            if (bestMatchesDevice && !matchesDevice)
                continue;
            // Equal length: the later mount hides the earlier one.
            if (bestMatchesDevice == matchesDevice && entry.mountPoint.size() < best->mountPoint.size())
                continue;
        }
        best = &entry;
        bestMatchesDevice = matchesDevice;
    }
    if (!best)
        return std::nullopt;
    return *best;
}

}  // namespace tdl::platform
