/*
 * Checks how Trash folders are prepared, on real files in a temporary directory. The Linux file
 * system is given a home Trash path inside that directory, so the user's own Trash is not the one
 * used. Each test lays out the Trash or the items first, calls prepareTrashes() and then reads
 * which paths or roots have no usable Trash.
 */
#include "removal/trash/TrashManager.h"

#include "platform/linux/LinuxRemovalFileSystem.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace tdl::removal {
namespace {

// A file that can't be opened gives an empty string, which differs from the text the caller
// expects.
std::string readText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(TrashManagerTest, MakesAMissingHomeTrash)
{
    testsupport::TempDir dir("tdl-trash");
    platform::LinuxRemovalFileSystem fileSystem(dir.pathOf("data/Trash"));
    const TrashManager manager(fileSystem);
    const auto item = dir.file("scan/a", 1);
    // Nothing has made the data folder yet, so the preparation has to create the parent as well as
    // the files and info folders.
    const auto preparation = manager.prepareTrashes({item});
    EXPECT_TRUE(preparation.allUsable());
    struct stat st {};
    EXPECT_EQ(::stat(dir.pathOf("data/Trash/files").c_str(), &st), 0);
    EXPECT_EQ(::stat(dir.pathOf("data/Trash/info").c_str(), &st), 0);
    EXPECT_TRUE(manager.hasUsableTrash(item));
    EXPECT_TRUE(manager.rootsWithoutTrash({item}).empty());
}

TEST(TrashManagerTest, AFileBlockingTheTrashIsNeverDeleted)
{
    testsupport::TempDir dir("tdl-trash");
    // A plain file sits where the Trash folder should be, so the folder can't be made without
    // deleting it.
    dir.fileWithContent("data/Trash", "not a folder");
    platform::LinuxRemovalFileSystem fileSystem(dir.pathOf("data/Trash"));
    const TrashManager manager(fileSystem);
    const auto first = dir.file("scan/a", 1);
    const auto second = dir.file("scan/sub/b", 1);

    const auto preparation = manager.prepareTrashes({first, second});
    // Items are listed one by one in the order given, but the Trash they share counts once: two
    // paths, one root.
    EXPECT_EQ(preparation.pathsWithoutTrash, (std::vector<std::string>{first, second}));
    ASSERT_EQ(preparation.rootsWithoutTrash.size(), 1u);
    EXPECT_EQ(preparation.rootsWithoutTrash.begin()->second, platform::TrashState::blocked);
    EXPECT_FALSE(manager.hasUsableTrash(first));
    EXPECT_EQ(manager.rootsWithoutTrash({first}).size(), 1u);
    EXPECT_EQ(readText(dir.pathOf("data/Trash")), "not a folder");
}

// A file whose folder was renamed since the scan has no Trash to find; it is
// not one to ask about deleting for good (its removal fails as gone).
TEST(TrashManagerTest, AnItemNoLongerThereIsNotAskedAbout)
{
    testsupport::TempDir dir("tdl-trash");
    platform::LinuxRemovalFileSystem fileSystem(dir.pathOf("data/Trash"));
    const TrashManager manager(fileSystem);
    const auto moved = dir.file("scan/renamed/a", 1);
    const auto stays = dir.file("scan/b", 1);
    // `moved` still holds the old path after the rename, so it names a file that is no longer
    // there.
    ASSERT_EQ(::rename(dir.pathOf("scan/renamed").c_str(), dir.pathOf("scan/now-elsewhere").c_str()), 0);
    const auto preparation = manager.prepareTrashes({moved, stays});
    EXPECT_TRUE(preparation.pathsWithoutTrash.empty());
    EXPECT_TRUE(preparation.allUsable());
}

}  // namespace
}  // namespace tdl::removal
