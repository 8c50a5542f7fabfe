/*
 * Answers questions about mounts, disks and single paths from the mount table, the sysfs entries
 * under /sys/class/block, and system calls. Bare device names link these sources: mountedVolumes()
 * cuts them from mount sources, and diskDescription() and blockDeviceChain() turn them into sysfs
 * paths. Facts that sysfs keeps for the whole disk are looked up through diskOf(). The reader
 * keeps no results between calls.
 */
#include "platform/linux/LinuxVolumeInfoReader.h"

#include "platform/linux/LinuxFileAttributeReader.h"
#include "platform/linux/LinuxMountTable.h"

#include <algorithm>
#include <dirent.h>
#include <fstream>
#include <sys/statvfs.h>
#include <sys/utsname.h>
#include <unistd.h>

namespace tdl::platform {

namespace {

// A file that is missing or unreadable gives an empty string, and callers rely on that: no
// "partition" file is how a whole disk is recognised.
std::string readLine(const std::string& path)
{
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\n'))
        line.pop_back();
    return line;
}

// "/" has no last component to cut out, so it stands for itself; "/media/stick" gives "stick", and
// a text without a slash comes back whole.
std::string lastComponent(const std::string& path)
{
    if (path == "/")
        return path;
    auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The /sys/class/block entry resolves to the device's path in the device
// tree, which names its bus: ".../usb1/...", ".../nvme/...", ".../ata1/...".
std::string protocolOf(const std::string& deviceName)
{
    char target[4096];
    ssize_t n = ::readlink(("/sys/class/block/" + deviceName).c_str(), target, sizeof target - 1);
    if (n <= 0)
        return {};
    std::string path(target, static_cast<std::size_t>(n));
    // The order matters: USB and ATA disks go through the SCSI layer and have a "/host" folder in
    // their paths too, so that general test comes last.
    if (path.find("/usb") != std::string::npos)
        return "USB";
    if (path.find("/nvme") != std::string::npos)
        return "NVMe";
    if (path.find("/ata") != std::string::npos)
        return "SATA";
    if (path.find("/virtual/") != std::string::npos)
        return "Virtual";
    if (path.find("/host") != std::string::npos)
        return "SCSI";
    return {};
}

// The whole disk a device belongs to: itself, or the parent folder of a
// partition in sysfs (which has a "partition" file).
std::string diskOf(const std::string& deviceName)
{
    if (readLine("/sys/class/block/" + deviceName + "/partition").empty())
        return deviceName;
    char target[4096];
    ssize_t n = ::readlink(("/sys/class/block/" + deviceName).c_str(), target, sizeof target - 1);
    if (n <= 0)
        return deviceName;
    std::string path(target, static_cast<std::size_t>(n));
    auto last = path.rfind('/');
    if (last == std::string::npos || last == 0)
        return deviceName;
    // For ".../block/sda/sda1", `last` is the slash in front of "sda1" and `before` the one in
    // front of "sda", so the part between them, "sda", is the disk.
    auto before = path.rfind('/', last - 1);
    return path.substr(before + 1, last - before - 1);
}

class LinuxVolumeInfoReader final : public VolumeInfoReader {
public:
    std::vector<MountedVolume> mountedVolumes() const override
    {
        std::vector<MountedVolume> out;
        const LinuxMountTable table;
        std::vector<MountEntry> mounts = table.mounts();
        // In a chroot the root's own mount is not listed; it is a volume all the same.
        const bool rootListed =
            std::any_of(mounts.begin(), mounts.end(), [](const MountEntry& m) { return m.mountPoint == "/"; });
        if (!rootListed)
            if (auto root = table.mountForPath("/"))
                mounts.insert(mounts.begin(), std::move(*root));
        for (const auto& m : mounts) {
            MountedVolume v;
            v.name = lastComponent(m.mountPoint);
            v.mountPoint = m.mountPoint;
            v.fsType = m.fsType;
            // Only a source below /dev/ names a device; for others, such as tmpfs, deviceName
            // stays at its default.
            if (m.source.rfind("/dev/", 0) == 0)
                v.deviceName = lastComponent(m.source);
            struct statvfs vfs {};
            // Used inodes: 1000 in total with 400 free gives 600. When statvfs fails, the count
            // keeps its default and the volume is still listed.
            if (::statvfs(m.mountPoint.c_str(), &vfs) == 0)
                v.fileCount = static_cast<std::int64_t>(vfs.f_files) - static_cast<std::int64_t>(vfs.f_ffree);
            out.push_back(std::move(v));
        }
        return out;
    }

    std::optional<DiskDescription> diskDescription(const std::string& deviceName) const override
    {
        // The name is joined to a sysfs path, so it must be a single component: "sda1" passes,
        // "/dev/sda1" gives none.
        if (deviceName.empty() || deviceName.find('/') != std::string::npos)
            return std::nullopt;
        std::string base = "/sys/class/block/" + deviceName;
        if (::access(base.c_str(), F_OK) != 0)
            return std::nullopt;
        std::string disk = diskOf(deviceName);
        DiskDescription d;
        d.deviceProtocol = protocolOf(deviceName);
        d.deviceModel = readLine("/sys/class/block/" + disk + "/device/model");
        // The read-only flag is the device's own, while model and removable are read from its
        // disk. A missing flag file reads as empty and so as not writable.
        d.mediaWritable = readLine(base + "/ro") == "0";
        std::string removable = readLine("/sys/class/block/" + disk + "/removable");
        if (!removable.empty())
            d.internal = removable == "0";
        // With the device mounted at several places, the last matching entry of the table decides.
        for (const auto& m : LinuxMountTable().mounts())
            if (lastComponent(m.source) == deviceName && m.source.rfind("/dev/", 0) == 0)
                d.volumeKind = m.fsType;
        return d;
    }

    std::vector<BlockDeviceNode> blockDeviceChain(const std::string& deviceName) const override
    {
        std::vector<BlockDeviceNode> chain;
        if (deviceName.empty() || deviceName.find('/') != std::string::npos)
            return chain;
        if (::access(("/sys/class/block/" + deviceName).c_str(), F_OK) != 0)
            return chain;
        auto node = [](const std::string& name) {
            BlockDeviceNode n;
            n.name = name;
            n.whole = readLine("/sys/class/block/" + name + "/partition").empty();
            // SCSI type 5 is a CD/DVD drive; sysfs does not tell which discs it takes.
            n.isOpticalCd = readLine("/sys/class/block/" + name + "/device/type") == "5";
            return n;
        };
        // The device asked for comes first, then its disk: "sda1" gives sda1 and sda, while "sda"
        // gives itself alone.
        chain.push_back(node(deviceName));
        std::string disk = diskOf(deviceName);
        if (disk != deviceName)
            chain.push_back(node(disk));
        return chain;
    }

    std::optional<BootInfo> bootInfo(const std::string& path) const override
    {
        if (path.empty())
            return std::nullopt;
        LinuxMountTable table;
        auto mount = table.mountForPath(path);
        if (!mount)
            return std::nullopt;
        BootInfo info;
        info.bootable = mount->mountPoint == "/";
        info.ejectable = table.isRemovable(*mount);
        // The trailing slash keeps out /media itself and names like /media2; only mount points
        // below these two folders count.
        info.automounted = mount->mountPoint.rfind("/media/", 0) == 0 || mount->mountPoint.rfind("/run/media/", 0) == 0;
        return info;
    }

    ItemCatalogInfo catalogInfo(const std::string& path) const override
    {
        // A path whose status cannot be read yields this default record, not an error.
        ItemCatalogInfo info;
        auto status = m_attributes->status(path);
        if (!status)
            return info;
        info.creationDate = status->creationDate;
        info.modificationDate = status->modificationDate;
        info.accessDate = status->accessDate;
        if (status->isDirectory) {
            if (DIR* dir = ::opendir(path.c_str())) {
                while (dirent* e = ::readdir(dir)) {
                    // Direct entries are counted, hidden ones and subfolders too; the folder's
                    // links to itself and its parent are not.
                    std::string_view n = e->d_name;
                    if (n != "." && n != "..")
                        ++info.valence;
                }
                ::closedir(dir);
            }
        }
        return info;
    }

    std::string machineName() const override
    {
        struct utsname u {};
        if (::uname(&u) != 0)
            return {};
        return u.machine;
    }

private:
    const std::shared_ptr<const FileAttributeReader> m_attributes = makeLinuxFileAttributeReader();
};

}  // namespace

std::shared_ptr<const VolumeInfoReader> makeLinuxVolumeInfoReader()
{
    return std::make_shared<const LinuxVolumeInfoReader>();
}

}  // namespace tdl::platform
