#include "platform/linux/LinuxBulkDirectoryReader.h"
#include "platform/linux/LinuxBulkDirectoryRoot.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <map>
#include <string>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

using namespace tdl::platform;
using tdl::testsupport::TempDir;

namespace {

struct Collect final : DirectoryEntryVisitor {
    std::map<std::string, DirectoryEntryKind> listed;
    std::map<std::string, DirectoryEntryAttributes> read;
    bool wantsEntry(std::string_view name, DirectoryEntryKind kind) override
    {
        listed[std::string(name)] = kind;
        return true;
    }
    void onEntry(std::string_view name, const DirectoryEntryAttributes& attributes) override
    {
        read[std::string(name)] = attributes;
    }
};

}  // namespace

TEST(LinuxBulkDirectoryReaderTest, ReadsKindsSizesAndRefusesLinksOnTheWay)
{
    TempDir dir("reader");
    dir.file("sub/a", 5000);
    dir.folder("sub/x/y");
    dir.fifo("sub/pipe");
    dir.symlink("x", "sub/link");
    dir.symlink("sub", "jump");
    auto root = LinuxBulkDirectoryRoot::open(dir.path());
    ASSERT_TRUE(root);
    auto reader = root.value()->makeReader();
    Collect c;
    EXPECT_EQ(reader->readFolder("sub", c).status, FolderReadStatus::read);
    EXPECT_EQ(c.listed.size(), 4u) << "no . or ..";
    EXPECT_EQ(c.read["a"].kind, DirectoryEntryKind::regularFile);
    EXPECT_EQ(c.read["a"].totalSize, 5000);
    EXPECT_GE(c.read["a"].allocatedSize, 4096);
    EXPECT_EQ(c.read["x"].kind, DirectoryEntryKind::directory);
    EXPECT_EQ(c.read["x"].linkCount, 3u);
    EXPECT_FALSE(c.read["x"].isMountPoint);
    EXPECT_EQ(c.read["pipe"].kind, DirectoryEntryKind::other);
    EXPECT_EQ(c.read["link"].kind, DirectoryEntryKind::symbolicLink);

    for (const char* through : {"jump", "jump/x", "sub/link", "sub/a", "missing"}) {
        Collect none;
        EXPECT_EQ(reader->readFolder(through, none).status, FolderReadStatus::cannotOpen) << through;
        EXPECT_TRUE(none.listed.empty());
    }
    EXPECT_FALSE(LinuxBulkDirectoryRoot::open(dir.pathOf("sub/a")));
}

TEST(LinuxBulkDirectoryReaderTest, MountPointsAreReported)
{
    // /proc is a mount of its own on every Linux system with procfs.
    std::ifstream mounts("/proc/self/mountinfo");
    std::string line;
    bool procMounted = false;
    while (std::getline(mounts, line))
        procMounted |= line.find(" /proc ") != std::string::npos;
    if (!procMounted)
        GTEST_SKIP() << "no /proc mount";
    auto root = LinuxBulkDirectoryRoot::open("/");
    ASSERT_TRUE(root);
    Collect c;
    root.value()->makeReader()->readFolder("", c);
    ASSERT_TRUE(c.read.count("proc"));
    EXPECT_TRUE(c.read["proc"].isMountPoint);
}

namespace {

std::size_t openDescriptorCount()
{
    std::size_t count = 0;
    if (DIR* fds = ::opendir("/proc/self/fd")) {
        while (dirent* e = ::readdir(fds))
            count += e->d_name[0] != '.';
        ::closedir(fds);
    }
    return count;
}

}  // namespace

// Folders read depth first are opened from their parent's descriptor; the
// reader keeps only a bounded chain of them, closes the ones it leaves, and
// a link swapped in below a kept folder is refused as anywhere else.
TEST(LinuxBulkDirectoryReaderTest, KeptFoldersAreBoundedAndRefuseLinksBelowThem)
{
    TempDir dir("reader");
    TempDir outside("outside");
    outside.file("secret/s", 1);
    std::string chain;
    for (int i = 0; i < 30; ++i)
        chain += (i ? "/c" : "c") + std::to_string(i);
    dir.file(chain + "/f", 1);
    dir.file("side/x/f", 1);
    auto root = LinuxBulkDirectoryRoot::open(dir.path());
    ASSERT_TRUE(root);
    const std::size_t before = openDescriptorCount();
    {
        LinuxBulkDirectoryReader reader(root.value());
        std::string path;
        for (int i = 0; i < 30; ++i) {
            path += (i ? "/c" : "c") + std::to_string(i);
            Collect c;
            ASSERT_EQ(reader.readFolder(path, c).status, FolderReadStatus::read) << path;
            EXPECT_EQ(c.read.size(), 1u) << path;
            EXPECT_LE(reader.keptDescriptorCount(), LinuxBulkDirectoryReader::kMaxKeptFolders);
        }
        EXPECT_EQ(reader.keptDescriptorCount(), LinuxBulkDirectoryReader::kMaxKeptFolders) << "the chain is full";
        EXPECT_LE(openDescriptorCount(), before + LinuxBulkDirectoryReader::kMaxKeptFolders);

        Collect side;
        ASSERT_EQ(reader.readFolder("side", side).status, FolderReadStatus::read);
        EXPECT_EQ(reader.keptDescriptorCount(), 1u) << "the chain of another branch is closed";
        // "side/x" is swapped for a link out of the tree after "side" was read.
        std::filesystem::remove_all(dir.pathOf("side/x"));
        dir.symlink(outside.pathOf("secret"), "side/x");
        Collect none;
        EXPECT_EQ(reader.readFolder("side/x", none).status, FolderReadStatus::cannotOpen);
        EXPECT_TRUE(none.listed.empty());
    }
    EXPECT_EQ(openDescriptorCount(), before) << "the reader closes what it kept";
}

namespace {

// Like ::statx, except that the entry "b" fails with EIO and, while
// g_denyAll is set, every entry with EACCES.
bool g_denyAll = false;

int failingStatx(int folderFd, const char* name, int flags, unsigned int mask, struct statx* result)
{
    if (g_denyAll || std::strcmp(name, "b") == 0) {
        errno = g_denyAll ? EACCES : EIO;
        return -1;
    }
    return ::statx(folderFd, name, flags, mask, result);
}

}  // namespace

TEST(LinuxBulkDirectoryReaderTest, AnUnreadableEntryIsSkippedAndTheFolderSaysSo)
{
    TempDir dir("reader");
    for (const char* name : {"a", "b", "c", "d"})
        dir.file(std::string("f/") + name, 1);
    auto root = LinuxBulkDirectoryRoot::open(dir.path());
    ASSERT_TRUE(root);
    LinuxBulkDirectoryReader reader(root.value(), &failingStatx);
    Collect c;
    FolderReadResult result = reader.readFolder("f", c);
    EXPECT_EQ(result.status, FolderReadStatus::failedPartWay);
    EXPECT_EQ(result.error, EIO);
    EXPECT_EQ(c.listed.size(), 4u);
    EXPECT_EQ(c.read.size(), 3u) << "the entries after the failing one are read too";
    EXPECT_FALSE(c.read.count("b"));

    // No entry can be read at all (listable, not searchable): as if the folder could not be opened.
    g_denyAll = true;
    Collect denied;
    result = reader.readFolder("f", denied);
    g_denyAll = false;
    EXPECT_EQ(result.status, FolderReadStatus::cannotOpen);
    EXPECT_EQ(result.error, EACCES);
    EXPECT_TRUE(denied.read.empty());
}

namespace {

// Makes openat2 fail with ENOSYS for this thread and its children, as on a
// kernel before 5.6 or under a sandbox's filter.
bool refuseOpenat2()
{
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_openat2, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (ENOSYS & SECCOMP_RET_DATA)),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    sock_fprog program{static_cast<unsigned short>(sizeof filter / sizeof filter[0]), filter};
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
        ::syscall(SYS_seccomp, SECCOMP_SET_MODE_FILTER, 0, &program) == 0;
}

// What the child process checks; its exit code names the first check that failed.
int readWithoutOpenat2(const std::string& rootPath, const std::string& deepPath)
{
    if (!refuseOpenat2())
        return 10;
    if (::syscall(SYS_openat2, AT_FDCWD, "/", nullptr, 0) != -1 || errno != ENOSYS)
        return 11;
    auto root = LinuxBulkDirectoryRoot::open(rootPath);
    if (!root)
        return 12;
    LinuxBulkDirectoryReader reader(root.value());
    Collect deep;  // far below the root, longer than PATH_MAX, from the root
    if (reader.readFolder(deepPath, deep).status != FolderReadStatus::read || !deep.read.count("bottom"))
        return 13;
    Collect sub;  // then depth first from the kept folders
    if (reader.readFolder("sub", sub).status != FolderReadStatus::read || !sub.read.count("x"))
        return 14;
    Collect x;
    if (reader.readFolder("sub/x", x).status != FolderReadStatus::read || !x.read.count("y"))
        return 15;
    for (const char* through : {"jump", "jump/x", "sub/link", "sub/x/link-out"}) {
        Collect none;
        if (reader.readFolder(through, none).status != FolderReadStatus::cannotOpen || !none.listed.empty())
            return 16;
    }
    return 0;
}

}  // namespace

// Where openat2 is missing the reader walks one O_NOFOLLOW open per
// component, with the same refusals and no limit on the path's length.
TEST(LinuxBulkDirectoryReaderTest, WithoutOpenat2ItWalksComponentsWithTheSameRefusals)
{
    TempDir dir("reader");
    TempDir outside("outside");
    outside.file("secret/s", 1);
    dir.file("sub/x/y/f", 1);
    dir.symlink("x", "sub/link");
    dir.symlink("sub", "jump");
    dir.symlink(outside.pathOf("secret"), "sub/x/link-out");
    // 1,500 levels of "dd": a relative path of 4,500 bytes.
    std::string deepPath = dir.folderChain(
        "dd", 1500, [](int fd, int level) { return level < 1500 || ::mkdirat(fd, "bottom", 0755) == 0; });
    ASSERT_FALSE(deepPath.empty());
    ASSERT_GT(deepPath.size(), static_cast<std::size_t>(PATH_MAX));

    EXPECT_EXIT(std::_Exit(readWithoutOpenat2(dir.path(), deepPath)), ::testing::ExitedWithCode(0), "");
}
