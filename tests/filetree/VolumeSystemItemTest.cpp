/*
 * Writes an in-memory tree to an archive file, reads it back and compares the two trees, then
 * feeds the decoder damaged files and expects a null root. The trees come from the shared builders
 * and the files live in a temporary directory. A last test creates roots for real folders, where
 * the sizes come from the file system.
 */
#include "filetree/tree/VolumeSystemItem.h"

#include "TreeTestHelpers.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace tdl::filetree;
using tdl::filetree::testing::addFile;
using tdl::filetree::testing::addFolder;
using tdl::testsupport::TempDir;

TEST(VolumeSystemItemTest, ArchiveRoundTripKeepsNamesSizesFlagsAndPackages)
{
    TempDir dir;
    auto root = VolumeSystemItem::create("/home/me", 5000, 1000);
    auto app = FolderSystemItem::create("Tool.app", root.get(), true, 0, true, 2, false, 0);
    addFile(app.get(), "bin", 4096, 4000, 4);
    // The name holds a newline and a byte that is not valid UTF-8, so an archive format that
    // relied on lines or on valid text would break here.
    auto odd = addFolder(root.get(), std::string("new\nline \xff"));
    auto trash = FolderSystemItem::create(".Trash", odd.get(), true, 0, false, 1, true, 0);
    auto file = addFile(trash.get(), ".x", 10, 9, 6);
    file->setCollected(true);
    file->setLargeOldFlag(true);
    // Totals are left uncomputed: decoding recomputes each node's size
    // difference from its stored sizes, as creation did.

    std::string archive = dir.pathOf("rootObject.plist");
    ASSERT_TRUE(root->encodeToFile(archive));
    EXPECT_FALSE(root->encodeToFile(archive)) << "an existing archive is never replaced";

    VolumeSystemItemPtr decoded = VolumeSystemItem::decodeFormFile(archive);
    ASSERT_TRUE(decoded);
    std::string report;
    // isEqualTo describes a mismatch in report, which is printed only when the check fails.
    EXPECT_TRUE(root->isEqualTo(*decoded, report)) << report;
    EXPECT_EQ(decoded->getVolSize(), 5000);
    EXPECT_EQ(decoded->getVolFreeSize(), 1000);
    FileSystemItem* decodedApp = decoded->childWithName("Tool.app");
    ASSERT_NE(decodedApp, nullptr);
    EXPECT_TRUE(decodedApp->isPackage());
    // Parent links must lead into the decoded tree, not back to the tree that was encoded.
    EXPECT_EQ(decodedApp->parent(), decoded.get());
    FileSystemItem* decodedFile =
        decoded->getItemByFilePath("/home/me/" + std::string("new\nline \xff") + "/.Trash/.x", false);
    ASSERT_NE(decodedFile, nullptr);
    EXPECT_EQ(decodedFile->getPackedTimeCode(), file->getPackedTimeCode());
    EXPECT_TRUE(decodedFile->isTopTrashFlag());

    VolumeSystemItem::clearSavedData(archive);
    EXPECT_FALSE(VolumeSystemItem::decodeFormFile(archive)) << "no file, no root";
    VolumeSystemItem::clearSavedData(archive);  // errors ignored
}

TEST(VolumeSystemItemTest, CorruptOrTruncatedArchivesDecodeAsNothing)
{
    TempDir dir;
    auto root = VolumeSystemItem::create("/r", 1, 1);
    for (int i = 0; i < 5; ++i)
        addFile(addFolder(root.get(), "d" + std::to_string(i)).get(), "f", i, i);
    std::string good = dir.pathOf("good");
    ASSERT_TRUE(root->encodeToFile(good));
    // Binary mode keeps the bytes exactly as written, so the damage done below is the only
    // difference.
    std::ifstream in(good, std::ios::binary);
    // The extra parentheses keep this line from being parsed as a function declaration.
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

    auto write = [&](const std::string& name, const std::string& content) {
        dir.fileWithContent(name, content);
        return dir.pathOf(name);
    };
    // Losing just the last 3 bytes must reject the whole archive; no partial tree is returned.
    EXPECT_FALSE(VolumeSystemItem::decodeFormFile(write("truncated", bytes.substr(0, bytes.size() - 3))));
    EXPECT_FALSE(VolumeSystemItem::decodeFormFile(write("empty", "")));
    EXPECT_FALSE(VolumeSystemItem::decodeFormFile(write("other", "not an archive at all")));
    std::string huge = bytes;
    // The XOR flips the low seven bits, so the last byte is certain to change whatever it was;
    // four extra bytes then follow the altered end.
    huge[huge.size() - 1] ^= 0x7f;
    huge += std::string(4, '\xff');
    EXPECT_FALSE(VolumeSystemItem::decodeFormFile(write("trailing", huge)));
}

TEST(VolumeSystemItemTest, RootForAFolderReadsItsFileSystem)
{
    TempDir dir;
    auto root = VolumeSystemItem::createRootItemForFolderPath(dir.path());
    EXPECT_EQ(root->path(), dir.path());
    EXPECT_GT(root->getVolSize(), 0);
    EXPECT_GE(root->getVolSize(), root->getVolFreeSize());
    auto missing = VolumeSystemItem::createRootItemForFolderPath(dir.pathOf("missing"));
    // A folder that does not exist still gives a root object, with size 0, so callers cannot
    // detect the failure by a null check.
    EXPECT_EQ(missing->getVolSize(), 0);
}
