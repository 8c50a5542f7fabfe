#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tdl::platform {

// A mounted file system as TopLevelItem and VolumeItem see it.
struct MountedVolume {
    // The last component of the mount point ("/" for the root file system).
    std::string name;
    std::string mountPoint;
    // The block device's kernel name ("sda1", "nvme0n1p2"); empty for file
    // systems without one (tmpfs, network mounts).
    std::string deviceName;
    std::string fsType;
    // Used inodes; Linux keeps no separate folder count (0).
    std::int64_t fileCount = 0;
    std::int64_t folderCount = 0;
};

// What the kernel tells of a block device (sysfs).
struct DiskDescription {
    std::string deviceProtocol;  // "USB", "SATA", "NVMe", "SCSI", "Virtual" or ""
    std::string deviceModel;
    bool mediaWritable = false;
    std::string volumeKind;        // file-system type of a mount of it, else ""
    std::optional<bool> internal;  // not removable; empty when sysfs does not say
};

// One element of a block device's chain: the device, then its parents
// (a partition's disk).
struct BlockDeviceNode {
    std::string name;
    bool isMedia = true;        // a block device at all
    std::optional<bool> whole;  // a whole disk rather than a partition; empty when unknown
    bool isOpticalCd = false;   // an optical drive (CD class)
    bool isOpticalDvd = false;  // an optical drive known to take DVDs
};

struct ItemCatalogInfo {
    using Date = std::chrono::system_clock::time_point;
    std::optional<Date> creationDate;
    std::optional<Date> modificationDate;
    std::optional<Date> accessDate;
    // Entries directly inside a folder (0 for a file or an unreadable folder).
    std::int64_t valence = 0;
};

struct BootInfo {
    bool bootable = false;     // holds the root file system
    bool ejectable = false;    // on removable media
    bool automounted = false;  // mounted by the desktop under /media or /run/media
};

// Volume and disk facts for TopLevelItem and VolumeItem. Reads the
// system anew on every call; safe from any thread.
class VolumeInfoReader {
public:
    virtual ~VolumeInfoReader() = default;
    virtual std::vector<MountedVolume> mountedVolumes() const = 0;
    virtual std::optional<DiskDescription> diskDescription(const std::string& deviceName) const = 0;
    // The device and its ancestors, the device first; empty for an unknown name.
    virtual std::vector<BlockDeviceNode> blockDeviceChain(const std::string& deviceName) const = 0;
    virtual std::optional<BootInfo> bootInfo(const std::string& path) const = 0;
    virtual ItemCatalogInfo catalogInfo(const std::string& path) const = 0;
    // The machine's hardware name (uname's machine field); empty when unknown.
    virtual std::string machineName() const = 0;

    // The process-wide reader of the running system; installed and read as
    // FileAttributeReader::system() is.
    static const VolumeInfoReader& system();
};

}  // namespace tdl::platform
