/*
 * Checks how mount table text becomes entries and how a path is then assigned to one of them.
 * Parsing, escape decoding, mount selection and the remote-type test are static steps, fed with
 * literal input. The instance tests give the table a mountinfo file and a sysfs-like folder,
 * mostly from a temporary directory; there a path is resolved, matched to a mount, and that mount
 * decides the remote-or-removable answer. The root fallback test and the real table test depend on
 * the running system instead.
 */
#include "platform/linux/LinuxMountTable.h"
#include "support/FixedMountTable.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace fs = std::filesystem;
using tdl::platform::FixedMountTable;
using tdl::platform::LinuxMountTable;
using tdl::platform::MountEntry;
using tdl::platform::MountTable;

namespace {

// Each well-formed row has ids, major:minor, root, mount point and options, then zero to two
// optional fields here, a lone "-", and type, source and super options. As the optional fields
// vary in number, the type can be found only from the separator. The last row fails on its device
// number, whose major is not numeric.
constexpr const char* kMountInfo =
    "22 1 8:2 / / rw,relatime shared:1 - ext4 /dev/sda2 rw,errors=remount-ro\n"
    "25 22 0:22 / /run rw,nosuid,nodev - tmpfs tmpfs rw,size=1620k\n"
    "40 22 8:17 / /media/ann/My\\040Stick rw,nosuid master:3 - vfat /dev/sdb1 rw,fmask=0022\n"
    "41 22 0:50 / /mnt/nas rw shared:9 master:4 - nfs4 server:/export/home rw,vers=4.2\n"
    "42 22 8:2 /srv/data /mnt/bind\\134dir ro,relatime - ext4 /dev/sda2 rw\n"
    "43 22 7:0 / /snap/core/1 rw - squashfs /dev/loop0 ro\n"
    "garbage line without the separator\n"
    "44 22 x:1 / /bad rw - ext4 /dev/x rw\n";

}  // namespace

TEST(LinuxMountTableTest, ParsesFieldsAndDecodesEscapes)
{
    const auto entries = LinuxMountTable::parse(kMountInfo);
    // An assertion that stops the test, because the indexes below go up to 5.
    ASSERT_EQ(entries.size(), 6u);  // the two malformed lines are skipped

    EXPECT_EQ(entries[0].mountId, 22);
    EXPECT_EQ(entries[0].parentId, 1);
    EXPECT_EQ(entries[0].deviceMajor, 8u);
    EXPECT_EQ(entries[0].deviceMinor, 2u);
    EXPECT_EQ(entries[0].mountPoint, "/");
    EXPECT_EQ(entries[0].fsType, "ext4");
    EXPECT_EQ(entries[0].source, "/dev/sda2");
    // The super options hold "errors=remount-ro", so "ro" must be matched as a whole option and
    // not as part of the text.
    EXPECT_FALSE(entries[0].readOnly);

    EXPECT_EQ(entries[2].mountPoint, "/media/ann/My Stick");
    // Several optional fields before the separator.
    EXPECT_EQ(entries[3].fsType, "nfs4");
    EXPECT_EQ(entries[3].source, "server:/export/home");
    // Read-only through the mount options, and through the super options.
    EXPECT_EQ(entries[4].root, "/srv/data");
    // Octal 134 is 92, a backslash. The decoded backslash stands before "dir" and is not read as
    // the start of another escape.
    EXPECT_EQ(entries[4].mountPoint, "/mnt/bind\\dir");
    EXPECT_TRUE(entries[4].readOnly);
    EXPECT_TRUE(entries[5].readOnly);
}

// An escape is a backslash and three octal digits: 040 is a space, 011 a tab, 012 a line feed.
// "\04" at the end of the text is one digit short and 9 is not octal, so both stay as written.
TEST(LinuxMountTableTest, DecodeEscapesLeavesOtherBackslashes)
{
    EXPECT_EQ(LinuxMountTable::decodeEscapes("a\\040b\\011c\\012d"), "a b\tc\nd");
    EXPECT_EQ(LinuxMountTable::decodeEscapes("end\\04"), "end\\04");
    EXPECT_EQ(LinuxMountTable::decodeEscapes("x\\9yz"), "x\\9yz");
}

// The longest mount point that covers the path in whole components wins, and among equal mount
// points the later entry does. Length counts before order: /mnt/a/b/c/d gives cifs although the
// tmpfs on /mnt/a is listed after it.
TEST(LinuxMountTableTest, SelectsLongestMountPointByComponents)
{
    const std::vector<MountEntry> entries = {
        FixedMountTable::entry("/", "ext4", 8, 2), FixedMountTable::entry("/mnt/a", "nfs", 0, 40),
        FixedMountTable::entry("/mnt/a/b", "cifs", 0, 41),
        FixedMountTable::entry("/mnt/a", "tmpfs", 0, 42),  // hides the nfs mount
    };
    struct Row {
        const char* path;
        const char* fsType;
    };
    const Row rows[] = {
        {"/", "ext4"},       {"/home/ann", "ext4"}, {"/mnt/ab", "ext4"},  // not inside /mnt/a
        {"/mnt/a", "tmpfs"}, {"/mnt/a/x", "tmpfs"}, {"/mnt/a/b", "cifs"}, {"/mnt/a/b/c/d", "cifs"},
    };
    for (const auto& row : rows) {
        const auto mount = MountTable::selectMount(entries, row.path);
        ASSERT_TRUE(mount) << row.path;
        EXPECT_EQ(mount->fsType, row.fsType) << row.path;
    }
    // A relative path is not even inside "/", so it has no mount, just as with an empty table.
    EXPECT_FALSE(MountTable::selectMount(entries, "relative/path"));
    EXPECT_FALSE(MountTable::selectMount({}, "/x"));
}

// For /data/x, device 8:2 picks "/" although /data is the longer prefix. Device 9:9 is in no
// entry, so the choice falls back to the longest prefix, xfs.
TEST(LinuxMountTableTest, DeviceMatchWinsOverLongerPrefix)
{
    const std::vector<MountEntry> entries = {
        FixedMountTable::entry("/", "ext4", 8, 2),
        FixedMountTable::entry("/data", "xfs", 8, 3),
    };
    EXPECT_EQ(MountTable::selectMount(entries, "/data/x", MountTable::Device{8, 3})->fsType, "xfs");
    EXPECT_EQ(MountTable::selectMount(entries, "/data/x", MountTable::Device{8, 2})->fsType, "ext4");
    EXPECT_EQ(MountTable::selectMount(entries, "/data/x", MountTable::Device{9, 9})->fsType, "xfs");
}

// "nfsd" starts like "nfs" and plain "fuse" like "fuse.sshfs", yet neither is remote, so a test by
// prefix alone would be wrong.
TEST(LinuxMountTableTest, RemoteFileSystemTypes)
{
    for (const char* type :
         {"nfs", "nfs4", "cifs", "smb3", "9p", "sshfs", "fuse.sshfs", "fuse.rclone", "fuse.gvfsd-fuse"})
        EXPECT_TRUE(MountTable::isRemoteFileSystemType(type)) << type;
    for (const char* type :
         {"ext4", "btrfs", "xfs", "vfat", "tmpfs", "overlay", "fuse", "fuse.portal", "fuseblk", "nfsd", ""})
        EXPECT_FALSE(MountTable::isRemoteFileSystemType(type)) << type;
}

// The device number leads through the link dev/block/major:minor to the device folder. A
// partition's folder has no removable file here, so the answer for 8:17 and 8:2 comes from the
// disk's folder above it, while 8:32 has its own. Without a link, as for 8:99 and 0:22, the mount
// counts as not removable.
TEST(LinuxMountTableTest, RemovableFromSysBlockThroughPartition)
{
    tdl::testsupport::TempDir sys;
    // A removable stick sdb with partition sdb1, a fixed disk sda with partition sda2,
    // and a whole-disk file system on a removable sdc.
    sys.fileWithContent("devices/pci/usb/block/sdb/removable", "1\n");
    sys.fileWithContent("devices/pci/usb/block/sdb/sdb1/partition", "1\n");
    sys.fileWithContent("devices/pci/ata/block/sda/removable", "0\n");
    sys.fileWithContent("devices/pci/ata/block/sda/sda2/partition", "2\n");
    sys.fileWithContent("devices/pci/usb/block/sdc/removable", "1\n");
    fs::create_directories(fs::path(sys.path()) / "dev/block");
    fs::create_directory_symlink("../../devices/pci/usb/block/sdb/sdb1", fs::path(sys.path()) / "dev/block/8:17");
    fs::create_directory_symlink("../../devices/pci/ata/block/sda/sda2", fs::path(sys.path()) / "dev/block/8:2");
    fs::create_directory_symlink("../../devices/pci/usb/block/sdc", fs::path(sys.path()) / "dev/block/8:32");

    const LinuxMountTable table("/nonexistent/mountinfo", sys.path());
    EXPECT_TRUE(table.isRemovable(FixedMountTable::entry("/media/stick", "vfat", 8, 17)));
    EXPECT_FALSE(table.isRemovable(FixedMountTable::entry("/", "ext4", 8, 2)));
    EXPECT_TRUE(table.isRemovable(FixedMountTable::entry("/media/whole", "ext4", 8, 32)));
    EXPECT_FALSE(table.isRemovable(FixedMountTable::entry("/media/unknown", "ext4", 8, 99)));
    EXPECT_FALSE(table.isRemovable(FixedMountTable::entry("/run", "tmpfs", 0, 22)));
    // A table that cannot be read lists nothing.
    EXPECT_TRUE(table.mounts().empty());
}

// Taken as text, link/sub lies under "/" alone; the nfs4 mount on share is found only once the
// link is resolved.
TEST(LinuxMountTableTest, MountForPathResolvesLinksAgainstTheGivenTable)
{
    tdl::testsupport::TempDir root;
    fs::create_directories(fs::path(root.path()) / "share/sub");
    fs::create_directory_symlink(fs::path(root.path()) / "share", fs::path(root.path()) / "link");
    const std::string share = (fs::path(root.path()) / "share").string();
    // Device 0:999 matches nothing real, so the longest prefix decides.
    root.fileWithContent("mountinfo",
                         "1 0 0:998 / / rw - ext4 /dev/root rw\n"
                         "2 1 0:999 / " +
                             share + " rw - nfs4 server:/x rw\n");

    const LinuxMountTable table((fs::path(root.path()) / "mountinfo").string(), "/nonexistent");
    const auto viaLink = table.mountForPath((fs::path(root.path()) / "link/sub").string());
    ASSERT_TRUE(viaLink);
    EXPECT_EQ(viaLink->mountPoint, share);
    EXPECT_TRUE(table.isOnRemoteOrRemovableVolume((fs::path(root.path()) / "link/sub/").string()));
    EXPECT_FALSE(table.isOnRemoteOrRemovableVolume(root.path()));
    // A path that does not exist has no mount, and the volume question then answers false instead
    // of failing.
    EXPECT_FALSE(table.mountForPath((fs::path(root.path()) / "missing").string()));
    EXPECT_FALSE(table.isOnRemoteOrRemovableVolume((fs::path(root.path()) / "missing").string()));
}

// Inside a chroot the kernel lists only the mounts below the process's root
// (here: a /proc bound in), never the root's own.
TEST(LinuxMountTableTest, APathNoListedMountCoversIsOnTheRootFileSystem)
{
    // Three tables are tried: one listing just /proc, one empty, one whose file is missing. Each
    // must still yield a mount at "/", with device and read-only state equal to what stat and
    // statvfs report.
    tdl::testsupport::TempDir dir;
    const std::string inside = dir.folder("inside");
    const std::string chrootLike = dir.fileWithContent("chroot-mountinfo", "30 29 0:5 / /proc rw - proc proc rw\n");
    const std::string empty = dir.fileWithContent("empty-mountinfo", "");
    struct stat info {};
    ASSERT_EQ(::stat(inside.c_str(), &info), 0);
    struct statvfs vfs {};
    ASSERT_EQ(::statvfs(inside.c_str(), &vfs), 0);

    for (const auto& mountInfo : {chrootLike, empty, dir.pathOf("missing-mountinfo")}) {
        SCOPED_TRACE(mountInfo);
        const LinuxMountTable table(mountInfo, "/nonexistent");
        for (const std::string& path : {inside, dir.path(), std::string("/")}) {
            SCOPED_TRACE(path);
            const auto mount = table.mountForPath(path);
            ASSERT_TRUE(mount) << "never unknown";
            EXPECT_EQ(mount->mountPoint, "/");
        }
        const auto mount = table.mountForPath(inside + "/");
        ASSERT_TRUE(mount);
        EXPECT_EQ(mount->deviceMajor, major(info.st_dev));
        EXPECT_EQ(mount->deviceMinor, minor(info.st_dev));
        EXPECT_EQ(mount->readOnly, (vfs.f_flag & ST_RDONLY) != 0);
        EXPECT_FALSE(mount->fsType.empty()) << "the type is read from statfs";
        EXPECT_FALSE(table.isOnRemoteOrRemovableVolume(inside));
        EXPECT_FALSE(table.mountForPath(dir.pathOf("missing"))) << "a path that does not resolve has no mount";
    }
    // A listed mount still answers for what it covers.
    const auto proc = LinuxMountTable(chrootLike, "/nonexistent").mountForPath("/proc");
    ASSERT_TRUE(proc);
    EXPECT_EQ(proc->fsType, "proc");
}

// A path would get "/" through the fallback even from an empty table, so the check that mounts are
// listed is what shows that the system's table was read.
TEST(LinuxMountTableTest, RealTableKnowsTheRootFolder)
{
    const LinuxMountTable table;
    ASSERT_FALSE(table.mounts().empty());
    const auto mount = table.mountForPath("/");
    ASSERT_TRUE(mount);
    EXPECT_EQ(mount->mountPoint, "/");
}

// The second argument names 8:17 as removable; vfat is no remote type, so that list alone makes
// /media/x count. /home falls to "/" on 8:2, which is not in it.
TEST(LinuxMountTableTest, FixedTableDropsTrailingSlashes)
{
    const FixedMountTable table(
        {FixedMountTable::entry("/", "ext4", 8, 2), FixedMountTable::entry("/media/x", "vfat", 8, 17)}, {{8, 17}});
    EXPECT_EQ(table.mountForPath("/media/x/")->fsType, "vfat");
    EXPECT_TRUE(table.isOnRemoteOrRemovableVolume("/media/x/photos"));
    EXPECT_FALSE(table.isOnRemoteOrRemovableVolume("/home"));
}
