#include "platform/linux/LinuxBulkDirectoryReader.h"
#include "platform/linux/LinuxBulkDirectoryRoot.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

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

TEST(LinuxBulkDirectoryReaderTest, EntryCountStandsForTheSubfoldersBelow)
{
    struct Case {
        std::uint64_t links;
        std::uint32_t expected;
    } cases[] = {{2, 0}, {4, 22}, {5, 33}, {1, 33}, {0, 33}};
    for (const auto& c : cases)
        EXPECT_EQ(LinuxBulkDirectoryReader::estimatedEntryCount(c.links), c.expected) << c.links;
}
