/*
 * Checks against real folders in a temporary directory how the probe identifies a folder, by
 * canonical path, device and inode, and how it answers whether a path exists and can be read.
 */
#include "platform/linux/PosixFolderAccessProbe.h"

#include <gtest/gtest.h>

#include "support/TempDir.h"

#include <filesystem>

using namespace tdl::platform;
using tdl::testsupport::TempDir;

TEST(PosixFolderAccessProbeTest, IdentityFollowsLinksToTheSameFolder)
{
    TempDir dir;
    const auto folder = dir.folder("Photos \xE2\x80\x94 2024");
    dir.symlink("Photos \xE2\x80\x94 2024", "alias");
    const PosixFolderAccessProbe probe;

    const auto direct = probe.identify(folder);
    ASSERT_TRUE(direct);
    EXPECT_EQ(direct->canonicalPath, folder);
    EXPECT_EQ(probe.identify(dir.pathOf("alias")), direct);
    EXPECT_EQ(probe.identify(folder + "/"), direct);
    // Shortened as plain text, the path would lose "x/.." and name the existing folder. The empty
    // answer shows that each component is looked up on disk.
    EXPECT_EQ(probe.identify(dir.path() + "/./x/../Photos \xE2\x80\x94 2024"), std::nullopt);  // x does not exist
    EXPECT_EQ(probe.identify(dir.pathOf("missing")), std::nullopt);
    EXPECT_EQ(probe.identify(""), std::nullopt);

    // Another folder at the same place is another folder. The first one is
    // moved away, not removed, so its inode number cannot be handed out again.
    std::filesystem::rename(folder, dir.pathOf("moved"));
    dir.folder("Photos \xE2\x80\x94 2024");
    const auto again = probe.identify(folder);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->canonicalPath, direct->canonicalPath);
    // Both folders may well lie on one device, so it is the pair of numbers that must differ,
    // while the canonical path stays equal.
    EXPECT_FALSE(again->inode == direct->inode && again->device == direct->device);
}

TEST(PosixFolderAccessProbeTest, ExistenceAndAccess)
{
    TempDir dir;
    const auto folder = dir.folder("f");
    dir.symlink("nowhere", "broken");
    const PosixFolderAccessProbe probe;
    EXPECT_TRUE(probe.exists(folder));
    EXPECT_FALSE(probe.exists(dir.pathOf("broken")));
    EXPECT_FALSE(probe.exists(""));
    EXPECT_TRUE(probe.hasAccessMode(folder, AccessMode::read));
    EXPECT_FALSE(probe.hasAccessMode(dir.pathOf("broken"), AccessMode::read));
    if (TempDir::runningAsRoot())
        GTEST_SKIP() << "root reads every folder";
    dir.chmod("f", 0);
    // Mode 0 on the folder does not hide it: finding its name takes search permission on the
    // parent only.
    EXPECT_TRUE(probe.exists(folder));
    EXPECT_FALSE(probe.hasAccessMode(folder, AccessMode::read));
}
