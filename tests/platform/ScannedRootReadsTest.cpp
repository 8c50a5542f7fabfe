// Every read of a scanned file by its path starts at the scan root holding
// it, the root checked against the scan, and follows nothing below it: a
// folder swapped for a link after the scan leads nowhere.

#include "platform/api/ScannedRoots.h"
#include "platform/linux/LinuxBulkDirectoryRoot.h"
#include "platform/linux/LinuxFileAttributeReader.h"
#include "platform/linux/PosixFileContentReader.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

using namespace tdl::platform;
using tdl::testsupport::TempDir;

namespace {

// Returns up to 64 bytes of the file, more than any content used here. A failed open gives
// "refused" but a failed read an empty string, so the two cannot be confused.
std::string contentOf(const FileContentReader& reader, const std::string& path)
{
    auto opened = reader.openRegularFile(path);
    if (!opened)
        return "refused";
    std::string bytes(64, '\0');
    auto read = opened.value()->readAt(0, std::as_writable_bytes(std::span(bytes.data(), bytes.size())));
    bytes.resize(read ? read.value() : 0);
    return bytes;
}

TEST(ScannedRootReadsTest, AFolderSwappedAfterTheScanIsNeverFollowed)
{
    struct Case {
        const char* what;
        // Returns nothing because ASSERT_EQ needs a void function. A failure inside ends only the
        // swap, not the test that called it.
        std::function<void(TempDir&)> swap;
    };
    const Case cases[] = {
        {"a parent folder swapped for a link to outside",
         [](TempDir& dir) {
             ASSERT_EQ(::rename(dir.pathOf("root/sub").c_str(), dir.pathOf("root/sub.old").c_str()), 0);
             dir.symlink(dir.pathOf("outside"), "root/sub");
         }},
        {"a deeper folder swapped for a relative link",
         [](TempDir& dir) {
             ASSERT_EQ(::rename(dir.pathOf("root/sub").c_str(), dir.pathOf("root/sub.old").c_str()), 0);
             // A relative target is resolved from the folder holding the link, here root, so it
             // leads to the same outside folder as the absolute link in the case before.
             dir.symlink("../outside", "root/sub");
         }},
        {"the root swapped for another folder with the same files",
         [](TempDir& dir) {
             // Renamed rather than removed: the old folder keeps its inode number, so the new root
             // cannot receive the same one and pass for the scanned folder.
             ASSERT_EQ(::rename(dir.pathOf("root").c_str(), dir.pathOf("root.old").c_str()), 0);
             dir.fileWithContent("root/sub/secret.txt", "OUTSIDE");
         }},
        {"the root swapped for a link to outside",
         [](TempDir& dir) {
             ASSERT_EQ(::rename(dir.pathOf("root").c_str(), dir.pathOf("root.old").c_str()), 0);
             dir.fileWithContent("elsewhere/sub/secret.txt", "OUTSIDE");
             dir.symlink(dir.pathOf("elsewhere"), "root");
         }},
    };
    const PosixFileContentReader files;
    const auto attributes = makeLinuxFileAttributeReader();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        dir.fileWithContent("root/sub/secret.txt", "inside");
        dir.fileWithContent("outside/secret.txt", "OUTSIDE");
        // False where the file system takes no user attributes; the check for the tag is then left
        // out. Only the outside file carries it, so finding it later would mean that file was
        // reached.
        const bool tagged = dir.setExtendedAttribute("outside/secret.txt", "user.tag", "x");
        const std::string root = dir.pathOf("root");
        const std::string file = root + "/sub/secret.txt";
        // As the scan records it when it opens the root.
        auto opened = LinuxBulkDirectoryRoot::open(root);
        // The identity is optional and is dereferenced in the next line.
        ASSERT_TRUE(opened && opened.value()->identity());
        ScannedRoots::record(root, *opened.value()->identity());

        // Shows that the path can be read while the root is as recorded, so the refusal after the
        // swap is due to the swap alone.
        EXPECT_EQ(contentOf(files, file), "inside");
        ASSERT_TRUE(attributes->status(file));
        // "inside" has 6 bytes and "OUTSIDE" 7, so the size also tells which file was looked at.
        EXPECT_EQ(attributes->status(file)->logicalSize, 6);

        c.swap(dir);
        // The path still leads to a readable file with the text "OUTSIDE"; an ordinary open by
        // path would return that.
        EXPECT_EQ(contentOf(files, file), "refused");
        EXPECT_FALSE(attributes->status(file)) << "the outside file's attributes";
        EXPECT_FALSE(attributes->inodeFlags(file));
        if (tagged) {
            EXPECT_FALSE(attributes->hasExtendedAttribute(file, "user.tag"));
        }
        EXPECT_TRUE(attributes->extendedAttributeNames(file).empty());
        // The recorded roots are shared by the whole process and would otherwise still apply in
        // later rounds and tests.
        ScannedRoots::clear();
    }
}

// Files no scan root holds (the browser's settings, a root itself) are read
// as their path says.
TEST(ScannedRootReadsTest, PathsNoScanRootHoldsAreReadAsBefore)
{
    TempDir dir;
    dir.fileWithContent("elsewhere/real/prefs", "{}");
    dir.symlink(dir.pathOf("elsewhere/real"), "profile");
    const PosixFileContentReader files;
    // The link in the middle of the path is followed because no recorded root contains it. This
    // relies on other tests clearing the roots they record.
    EXPECT_EQ(contentOf(files, dir.pathOf("profile/prefs")), "{}");
    ASSERT_TRUE(makeLinuxFileAttributeReader()->status(dir.pathOf("profile/prefs")));
}

}  // namespace
