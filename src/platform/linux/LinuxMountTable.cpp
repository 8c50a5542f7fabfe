/*
 * Finds the mount a path lies on from the kernel's mountinfo text, and tells from sysfs whether
 * the disk behind a mount is removable. A lookup resolves the path, takes its device number, and
 * hands both to the mount selection with a freshly read table, as nothing is cached between calls.
 * When no mount is selected, an entry is built from the path's own file system. The removable
 * check needs only the device numbers of an entry.
 */
#include "platform/linux/LinuxMountTable.h"

#include "platform/linux/PosixFile.h"

#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/sysmacros.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace tdl::platform {

namespace {

// The whole content of a small file, or nothing when it cannot be read.
std::optional<std::string> readSmallFile(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    std::string text;
    const bool ok = readRemaining(fd, text);
    ::close(fd);
    if (!ok)
        return std::nullopt;
    return text;
}

std::optional<std::string> canonicalPath(const std::string& path)
{
    // realpath() allocates the result with malloc when given no buffer, hence std::free as the
    // deleter. It resolves every link and fails for a path that does not exist.
    std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(path.c_str(), nullptr), &std::free);
    if (!resolved)
        return std::nullopt;
    return std::string(resolved.get());
}

// Splits at single spaces; mountinfo fields never hold a raw space.
std::vector<std::string_view> splitFields(std::string_view line)
{
    // The views point into the text behind `line`, which must outlive them.
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    while (start <= line.size()) {
        const auto space = line.find(' ', start);
        const auto end = space == std::string_view::npos ? line.size() : space;
        if (end > start)
            fields.push_back(line.substr(start, end - start));
        if (space == std::string_view::npos)
            break;
        start = space + 1;
    }
    return fields;
}

template <typename Int> bool parseNumber(std::string_view text, Int& out)
{
    if (text.empty())
        return false;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // The whole text must be a number: "98x" stops before the "x" and is refused, as is a value
    // too large for `Int`.
    return ec == std::errc() && ptr == text.data() + text.size();
}

bool hasOption(std::string_view options, std::string_view wanted)
{
    std::size_t start = 0;
    for (;;) {
        const auto comma = options.find(',', start);
        // Whole options are compared, so "rw,errors=remount-ro" does not count as "ro".
        const auto option =
            options.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        if (option == wanted)
            return true;
        if (comma == std::string_view::npos)
            return false;
        start = comma + 1;
    }
}

// The name mountinfo gives a file system, from statfs()'s f_type; empty for
// a type not listed here.
std::string fileSystemTypeName(unsigned long magic)
{
    struct Known {
        unsigned long magic;
        const char* name;
    };
    static constexpr Known kKnown[] = {
        {0xEF53, "ext4"},        {0x58465342, "xfs"},   {0x9123683E, "btrfs"},    {0x01021994, "tmpfs"},
        {0x794C7630, "overlay"}, {0x2FC12FC1, "zfs"},   {0xF2F52010, "f2fs"},     {0x4D44, "vfat"},
        {0x2011BAB0, "exfat"},   {0x5346544E, "ntfs"},  {0x73717368, "squashfs"}, {0x9660, "iso9660"},
        {0x6969, "nfs"},         {0xFF534D42, "cifs"},  {0xFE534D42, "smb3"},     {0x01021997, "9p"},
        {0x00C36400, "ceph"},    {0x65735546, "fuse"},  {0x9FA0, "proc"},         {0x62656572, "sysfs"},
        {0x1373, "devfs"},       {0x858458F6, "ramfs"}, {0x3153464A, "jfs"},      {0x52654973, "reiserfs"},
    };
    for (const auto& known : kKnown)
        if (known.magic == magic)
            return known.name;
    return {};
}

// The file system of a path that no listed mount covers. Inside a chroot, and
// in some containers, the kernel leaves out the mounts outside the process's
// root, the root's own among them: such a path lies on the root's file system,
// and statfs/statvfs on the path itself tell what that is.
MountEntry rootFileSystemEntry(const std::string& canonicalPath, MountTable::Device device)
{
    // Fields not set below, such as the mount IDs and the source, keep their defaults. A failing
    // statfs or statvfs likewise leaves its field at the default.
    MountEntry entry;
    entry.deviceMajor = device.major;
    entry.deviceMinor = device.minor;
    entry.root = "/";
    entry.mountPoint = "/";
    struct statfs fs {};
    if (::statfs(canonicalPath.c_str(), &fs) == 0)
        entry.fsType = fileSystemTypeName(static_cast<unsigned long>(fs.f_type));
    struct statvfs vfs {};
    if (::statvfs(canonicalPath.c_str(), &vfs) == 0)
        entry.readOnly = (vfs.f_flag & ST_RDONLY) != 0;
    return entry;
}

}  // namespace

LinuxMountTable::LinuxMountTable(std::string mountInfoPath, std::string sysRoot)
    : m_mountInfoPath(std::move(mountInfoPath)), m_sysRoot(std::move(sysRoot))
{}

// Turns a backslash and three octal digits into one byte: "\040" gives (0 << 6) | (4 << 3) | 0 =
// 32, a space. The first digit may be at most 3, so that the value fits in a byte. Anything else,
// a cut-off escape at the end included, is copied unchanged.
std::string LinuxMountTable::decodeEscapes(std::string_view field)
{
    std::string out;
    out.reserve(field.size());
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 3 < field.size()) {
            const char a = field[i + 1], b = field[i + 2], c = field[i + 3];
            if (a >= '0' && a <= '3' && b >= '0' && b <= '7' && c >= '0' && c <= '7') {
                out.push_back(static_cast<char>(((a - '0') << 6) | ((b - '0') << 3) | (c - '0')));
                // Skips the three digits; the loop's own step passes the backslash.
                i += 3;
                continue;
            }
        }
        out.push_back(field[i]);
    }
    return out;
}

std::vector<MountEntry> LinuxMountTable::parse(std::string_view text)
{
    // 36 35 98:0 /mnt1 /mnt2 rw,noatime master:1 - ext3 /dev/root rw,errors=continue
    // (1)(2)(3)   (4)   (5)      (6)      (7...)  (-) (8)  (9)          (10)
    std::vector<MountEntry> entries;
    std::size_t start = 0;
    while (start < text.size()) {
        auto end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        const auto fields = splitFields(text.substr(start, end - start));
        start = end + 1;

        std::size_t separator = 0;
        // The number of optional fields varies, so the "-" that ends them has to be searched for.
        // In the sample line "master:1" is field 6 and "-" field 7, which puts the type at 8 and
        // the source at 9. Without optional fields "-" is field 6, so 0 can stand for not found.
        for (std::size_t i = 6; i < fields.size(); ++i) {
            if (fields[i] == "-") {
                separator = i;
                break;
            }
        }
        // The type and source must follow the separator; the superblock options may be absent.
        if (separator == 0 || fields.size() < separator + 3)
            continue;

        MountEntry entry;
        const auto device = fields[2];
        const auto colon = device.find(':');
        // The colon is tested before the device is cut at it: "98:0" gives major 98 and minor 0. A
        // line that does not parse is skipped and the rest are still read.
        if (!parseNumber(fields[0], entry.mountId) || !parseNumber(fields[1], entry.parentId) ||
            colon == std::string_view::npos || !parseNumber(device.substr(0, colon), entry.deviceMajor) ||
            !parseNumber(device.substr(colon + 1), entry.deviceMinor))
            continue;
        // Decoding comes after splitting, since a decoded space would otherwise break a path into
        // two fields.
        entry.root = decodeEscapes(fields[3]);
        entry.mountPoint = decodeEscapes(fields[4]);
        entry.fsType = decodeEscapes(fields[separator + 1]);
        entry.source = decodeEscapes(fields[separator + 2]);
        // A mount can be read-only by its own options or by those of its superblock; either is
        // enough, as writes fail in both cases.
        const bool superReadOnly = fields.size() > separator + 3 && hasOption(fields[separator + 3], "ro");
        entry.readOnly = hasOption(fields[5], "ro") || superReadOnly;
        entries.push_back(std::move(entry));
    }
    return entries;
}

std::vector<MountEntry> LinuxMountTable::mounts() const
{
    const auto text = readSmallFile(m_mountInfoPath);
    // An unreadable table looks the same as an empty one to callers.
    if (!text)
        return {};
    return parse(*text);
}

std::optional<MountEntry> LinuxMountTable::mountForPath(const std::string& path) const
{
    const auto canonical = canonicalPath(path);
    if (!canonical)
        return std::nullopt;
    struct stat info {};
    std::optional<Device> device;
    // If stat fails, the selection still runs on the path with no device, but the fallback below
    // is then not possible.
    if (::stat(canonical->c_str(), &info) == 0)
        device = Device{major(info.st_dev), minor(info.st_dev)};
    if (auto mount = selectMount(mounts(), *canonical, device))
        return mount;
    if (!device)
        return std::nullopt;
    return rootFileSystemEntry(*canonical, *device);
}

bool LinuxMountTable::isRemovable(const MountEntry& mount) const
{
    // Major 0 is the kernel's anonymous devices (tmpfs, overlay, network and
    // FUSE file systems): no block device behind them.
    if (mount.deviceMajor == 0)
        return false;
    // For device 8:1 this is "/dev/block/8:1" below the sysfs root, a link that resolves to the
    // device's own folder.
    const auto deviceLink =
        m_sysRoot + "/dev/block/" + std::to_string(mount.deviceMajor) + ":" + std::to_string(mount.deviceMinor);
    auto deviceFolder = canonicalPath(deviceLink);
    if (!deviceFolder)
        return false;
    // A partition's folder lies inside its disk's folder and has a "partition" file.
    struct stat info {};
    // The "removable" file belongs to the whole disk, so for a partition the last path component
    // is dropped: "block/sda/sda1" becomes "block/sda".
    if (::stat((*deviceFolder + "/partition").c_str(), &info) == 0) {
        const auto slash = deviceFolder->rfind('/');
        if (slash == std::string::npos || slash == 0)
            return false;
        deviceFolder->resize(slash);
    }
    const auto flag = readSmallFile(*deviceFolder + "/removable");
    // The file's text ends in a newline, so just the first character is compared. A missing or
    // empty file counts as not removable.
    return flag && !flag->empty() && (*flag)[0] == '1';
}

}  // namespace tdl::platform
