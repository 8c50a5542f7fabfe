#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tdl::platform {

// One mounted file system, as the kernel lists it for this process.
struct MountEntry {
    int mountId = 0;
    int parentId = 0;
    // The device of the file system (st_dev of its files on most file systems;
    // btrfs subvolumes report other anonymous devices to stat()).
    std::uint32_t deviceMajor = 0;
    std::uint32_t deviceMinor = 0;
    // The folder of the file system that is mounted here ("/" for a whole file
    // system, a subfolder for a bind mount of one), escapes decoded.
    std::string root;
    // Where it is mounted, absolute, escapes decoded; raw bytes, not normalised.
    std::string mountPoint;
    // "ext4", "nfs4", "fuse.sshfs", ...
    std::string fsType;
    // What is mounted: a device path, "server:/export", "//host/share", or a name.
    std::string source;
    // Read-only through this mount or in the file system itself.
    bool readOnly = false;

    bool operator==(const MountEntry&) const = default;
};

// The mount table of the process: which mount a path lies on and what kind of
// volume that is. Implementations are safe to use from any thread.
class MountTable {
public:
    virtual ~MountTable() = default;

    // Every mount, in the kernel's order: a later mount on the same point
    // hides the earlier ones.
    virtual std::vector<MountEntry> mounts() const = 0;

    // The mount the file or folder at `path` lies on, symbolic links in the
    // path followed. Nothing when the path cannot be resolved (it does not
    // exist, a folder on the way cannot be searched).
    virtual std::optional<MountEntry> mountForPath(const std::string& path) const = 0;

    // Whether the mount's block device is removable media (the disk itself,
    // for a partition of it). False for file systems without a block device.
    virtual bool isRemovable(const MountEntry& mount) const = 0;

    // Whether the mount's file system reaches another machine (NFS, SMB,
    // sshfs and other FUSE network file systems, 9p, ...).
    bool isRemote(const MountEntry& mount) const { return isRemoteFileSystemType(mount.fsType); }

    // Whether `path` lies on a remote or a removable volume; false when its
    // mount cannot be found.
    bool isOnRemoteOrRemovableVolume(const std::string& path) const;

    static bool isRemoteFileSystemType(std::string_view fsType);

    // The mount of `entries` that an absolute, canonical (links resolved, no
    // trailing slash, no "." or "..") path lies on: the longest mount point
    // that is the path or one of its ancestors, the later mount on equal
    // points. When `device` is given, mounts of that device win over others
    // (bind mounts and mounts hidden from this namespace). Nothing only for
    // an empty table or a relative path.
    struct Device {
        std::uint32_t major = 0;
        std::uint32_t minor = 0;
    };
    static std::optional<MountEntry> selectMount(const std::vector<MountEntry>& entries, std::string_view canonicalPath,
                                                 std::optional<Device> device = std::nullopt);
};

}  // namespace tdl::platform
