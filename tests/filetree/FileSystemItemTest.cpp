/*
 * Exercises the tree nodes from their packed flag byte up to whole trees: names, paths and
 * extensions, the rules for system files, packages, photos and screenshots, and the values that
 * are loaded once and then kept. Most nodes exist only in memory and get their path from the chain
 * of parents. Where attributes or real names matter, the root is a temporary directory, so that
 * the built paths lead to files on disk. The last test releases parts of a tree in a set order to
 * check what the surviving nodes still answer.
 */
#include "filetree/tree/FileSystemItem.h"

#include "TreeTestHelpers.h"
#include "filetree/tree/FolderSystemItem.h"
#include "filetree/tree/PhotoDateReader.h"
#include "filetree/tree/VolumeSystemItem.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace tdl::filetree;
using tdl::filetree::testing::addFile;
using tdl::filetree::testing::addFolder;
using tdl::testsupport::TempDir;

TEST(FileSystemItemTest, PackedByteKeepsTheLowFourBitsAndEachFlagAlone)
{
    // 0x25 is 0010 0101 in binary. Only the low half, 0101, is kept as time code 5; the 0x20 bit,
    // which is the hidden flag in the packed byte, is dropped instead of hiding the file.
    auto file = FileSystemItem::create("a", nullptr, false, 0, 0x25, false, 0);
    EXPECT_EQ(file->getTimeCode(), 5);
    EXPECT_FALSE(file->isHiddenFlag());
    EXPECT_EQ(file->getPackedTimeCode(), 0x05);

    // Pairs each bit with its setter and getter as member pointers, so that one loop can test
    // every flag against all the others.
    struct Flag {
        std::uint8_t bit;
        void (FileSystemItem::*set)(bool);
        bool (FileSystemItem::*get)() const;
    } flags[] = {
        {0x10, &FileSystemItem::setCollected, &FileSystemItem::isCollected},
        {0x20, &FileSystemItem::setHiddenFlag, &FileSystemItem::isHiddenFlag},
        {0x40, &FileSystemItem::setTrashFlag, &FileSystemItem::isTrashFlag},
        {0x80, &FileSystemItem::setLargeOldFlag, &FileSystemItem::isLargeOldFlag},
    };
    for (const auto& f : flags) {
        auto node = FileSystemItem::create("n", nullptr, false, 0, 6, false, 0);
        // All flags but the tested one are set first, so a setter that disturbs a neighbour is
        // noticed. For 0x10 the byte is then 0xE6: the time code 6 plus 0x20, 0x40 and 0x80.
        // Setting the flag must give 0xF6, and clearing it 0xE6 again.
        for (const auto& other : flags)
            if (other.bit != f.bit)
                ((*node).*other.set)(true);
        std::uint8_t before = node->getPackedTimeCode();
        ((*node).*f.set)(true);
        EXPECT_EQ(node->getPackedTimeCode(), before | f.bit);
        EXPECT_TRUE(((*node).*f.get)());
        ((*node).*f.set)(false);
        EXPECT_EQ(node->getPackedTimeCode(), before);
        EXPECT_EQ(node->getTimeCode(), 6);
    }
}

TEST(FileSystemItemTest, SizeDifferenceKeepsOnlyPositiveLow16Bits)
{
    // The difference is allocated minus logical size: 8192 - 5000 = 3192, while 4096 - 5000 is
    // negative and becomes 0. 70000 doesn't fit into 16 bits, and 70000 - 65536 = 4464 remains, so
    // the stored value is not the full difference once that exceeds 65535.
    struct Case {
        std::int64_t allocated, logical;
        std::uint16_t delta;
    } cases[] = {{8192, 5000, 3192}, {4096, 5000, 0}, {70000, 0, 4464}, {4096, 4096, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(FileSystemItem::create("f", nullptr, false, c.allocated, 0, false, c.logical)->deltaSizetoReal(),
                  c.delta);
}

TEST(FileSystemItemTest, NamesPathsLevelsAndExtensions)
{
    // A root is created with a full path: name() gives only its last part, while path() gives all
    // of it and is the start of every path below.
    auto root = VolumeSystemItem::create("/Volumes/Data/Projects", 0, 0);
    EXPECT_EQ(root->name(), "Projects");
    EXPECT_EQ(root->path(), "/Volumes/Data/Projects");
    EXPECT_EQ(root->getLevel(), 0);
    EXPECT_EQ(root->topParent(), root.get());
    auto report = addFile(root.get(), "Report.PDF");
    EXPECT_EQ(report->path(), "/Volumes/Data/Projects/Report.PDF");
    // The extension is returned in lower case although the name and the path keep "Report.PDF" as
    // it is.
    EXPECT_EQ(report->extension(), "pdf");
    EXPECT_EQ(report->getLevel(), 1);
    EXPECT_EQ(report->topParent(), root.get());
    EXPECT_TRUE(report->isMyParent(root.get()));
    EXPECT_FALSE(root->isMyParent(report.get()));

    // The root "/" already ends in a slash, so joining must not add a second one: the file below
    // has to be "/etc/hosts" and not "//etc/hosts".
    auto slashRoot = VolumeSystemItem::create("/", 0, 0);
    auto etc = addFolder(slashRoot.get(), "etc");
    EXPECT_EQ(slashRoot->name(), "/");
    EXPECT_EQ(addFile(etc.get(), "hosts")->path(), "/etc/hosts");

    // The text after the last dot counts, even if that dot is the first character, so ".bashrc"
    // has the extension "bashrc". No dot, or nothing after it, gives an empty string.
    struct Case {
        const char* name;
        const char* extension;
    } cases[] = {
        {"archive.tar.gz", "gz"}, {"Makefile", ""}, {".bashrc", "bashrc"}, {"a.", ""}, {".config.JSON", "json"}};
    for (const auto& c : cases)
        EXPECT_EQ(FileSystemItem::create(c.name, nullptr, false, 0, 0, false, 0)->extension(), c.extension) << c.name;

    // An extension set by hand replaces the one taken from the name, which is still "Report.PDF".
    report->setExtension("txt");
    EXPECT_EQ(report->extension(), "txt");
}

TEST(FileSystemItemTest, PathsFromTheParentChainKeepOddNamesByteForByte)
{
    TempDir dir;
    // \xff and \xfe can't occur in valid UTF-8, so any conversion of the name on the way would
    // change or lose them. The hyphen after \xfe also ends the hex escape, which would otherwise
    // swallow following hex digits.
    const std::string odd[] = {"with blank", "new\nline", std::string("bad\xff\xfe-utf8"), " lead", "tab\there"};
    auto root = VolumeSystemItem::create(dir.path(), 0, 0);
    FolderSystemItem* parent = root.get();
    std::string relative;
    // parent is a raw pointer to the folder created last; the handles kept here make sure that it
    // stays valid through the loop and afterwards.
    std::vector<FolderSystemItemPtr> keep;
    for (const auto& name : odd) {
        // Grows by one level per round without a leading slash: "with blank", then "with
        // blank/new\nline" and so on. The folders on disk and the nodes in memory thus stay in
        // step.
        relative += (relative.empty() ? "" : "/") + name;
        dir.folder(relative);
        keep.push_back(addFolder(parent, name));
        parent = keep.back().get();
    }
    // \xc3 announces a two-byte UTF-8 character, but \x28 is a plain parenthesis and can't
    // complete it, so this name is invalid UTF-8 as well.
    std::string fileName = std::string("f\xc3\x28 \n.PNG");
    dir.file(relative + "/" + fileName, 10);
    auto file = addFile(parent, fileName, 10, 10);

    std::string expected = dir.path() + "/" + relative + "/" + fileName;
    EXPECT_EQ(file->path(), expected);
    struct stat st {};
    EXPECT_EQ(::lstat(file->path().c_str(), &st), 0) << "the built path names the real file";
    EXPECT_EQ(file->extension(), "png");
    EXPECT_EQ(file->name(), fileName);
}

TEST(FileSystemItemTest, ExclusionMarkClimbsToTheRoot)
{
    auto root = VolumeSystemItem::create("/r", 0, 0);
    auto a = addFolder(root.get(), "a");
    auto b = addFolder(a.get(), "b");
    auto side = addFolder(root.get(), "side");
    auto file = addFile(b.get(), "f");
    // The mark is set on the deepest node and must reach each of its ancestors. side hangs off the
    // same root but is not an ancestor, so it has to stay unmarked.
    file->markThatHasExcludeContent();
    // The casts give the nodes one common pointer type, which the braced list needs because files,
    // folders and the root are of different classes.
    for (const FileSystemItem* n :
         {static_cast<const FileSystemItem*>(file.get()), static_cast<const FileSystemItem*>(b.get()),
          static_cast<const FileSystemItem*>(a.get()), static_cast<const FileSystemItem*>(root.get())})
        EXPECT_TRUE(n->hasExcludeContent()) << n->path();
    EXPECT_FALSE(side->hasExcludeContent());
}

TEST(FileSystemItemTest, SystemFilesHiddenAncestorsAndPackages)
{
    auto root = VolumeSystemItem::create("/", 0, 0);
    auto library = addFolder(root.get(), "Library");
    auto caches = addFolder(library.get(), "Caches");
    auto a = addFile(caches.get(), "a");
    auto system = addFolder(root.get(), "System");
    auto x = addFile(system.get(), "x");
    // Differs from "Library" only in its first letter; the system folder names are matched with
    // case, so its contents are ordinary files.
    auto lower = addFolder(root.get(), "library");
    auto la = addFile(lower.get(), "a");
    EXPECT_TRUE(a->isSystemFile());
    EXPECT_TRUE(x->isSystemFile());
    EXPECT_TRUE(library->isSystemFile());
    EXPECT_FALSE(la->isSystemFile());
    EXPECT_FALSE(root->isSystemFile());

    auto hidden = addFolder(root.get(), ".cache");
    auto inside = addFile(hidden.get(), "data");
    // The item's own flag says nothing about the folders above it; the next checks have to climb
    // to .cache to find the hidden one. isHidden is a separate question: it is false even for
    // .cache itself, so it can't replace the flag or the search upwards.
    EXPECT_FALSE(inside->isHiddenFlag());
    EXPECT_TRUE(inside->isTopHiddenFlag());
    EXPECT_TRUE(inside->isInHiddenFolder());
    EXPECT_EQ(inside->nearestHiddenParentFolder(), hidden.get());
    EXPECT_FALSE(inside->isHidden());
    EXPECT_FALSE(hidden->isHidden());

    auto app = FolderSystemItem::create("Tool.app", root.get(), true, 0, true, 0, false, 0);
    auto framework = addFolder(root.get(), "Kit.framework");
    auto plain = addFolder(root.get(), "Kit.Framework");
    EXPECT_TRUE(app->isPackage());
    EXPECT_TRUE(framework->isPackage());
    EXPECT_FALSE(plain->isPackage());
    // Undecided folders go by the one bundle list the scanner uses too.
    for (const char* name : {"Lib.bundle", "Photos Library.photoslibrary", "Fx.plugin", "Pane.prefPane"})
        EXPECT_TRUE(addFolder(root.get(), name)->isPackage()) << name;
    // Near misses: a suffix with no name before it, a name without a dot, a different case, and a
    // bundle suffix that isn't at the end.
    for (const char* name : {".app", "app", "Notes.App", "photos.bundle.old"})
        EXPECT_FALSE(addFolder(root.get(), name)->isPackage()) << name;
    EXPECT_TRUE(addFile(framework.get(), "k")->isInPackage());
    EXPECT_FALSE(a->isInPackage());
}

TEST(FileSystemItemTest, PhotoAndScreenshotRules)
{
    // The case of the extension doesn't matter, but only some image types count: "jpeg" is not
    // accepted although "jpg" is.
    struct PhotoCase {
        const char* name;
        bool photo;
    } photos[] = {{"IMG.JPG", true}, {"a.heic", true}, {"a.jpeg", false}, {"a.png", false}};
    for (const auto& c : photos)
        EXPECT_EQ(FileSystemItem::create(c.name, nullptr, false, 0, 0, false, 0)->isPhoto(), c.photo) << c.name;

    // The whole pattern is needed: a date without a time fails, as does 2024050 with seven digits
    // instead of eight, or a lower-case first letter.
    struct NameCase {
        const char* name;
        bool screenshot;
    } names[] = {
        {"Screenshot from 2024-05-01 12-30-00.png", true},
        {"Screenshot_20240501_123000.png", true},
        {"Screenshot 2024-05-01 at 12.30.00.png", true},
        {"Screenshot from 2024-05-01.png", false},
        {"screenshot_20240501_123000.png", false},
        {"Screenshot_2024050_123000.png", false},
        {"holiday.png", false},
    };
    for (const auto& c : names)
        EXPECT_EQ(FileSystemItemAttributes::isScreenshotFileName(c.name), c.screenshot) << c.name;

    TempDir dir;
    auto root = VolumeSystemItem::create(dir.path(), 0, 0);
    // shot.PNG and shot.png must be two files, so the file system has to distinguish case.
    dir.file("shot.PNG");
    dir.file("shot.png");
    dir.file("shot.jpg");
    dir.file("Screenshot_20240501_123000.png");
    dir.file("Screenshot_20240501_123000.jpg");
    // Only the checks on real files are skipped if the attribute can't be written; the tables
    // above have already run.
    if (!dir.setExtendedAttribute("shot.PNG", FileSystemItemAttributes::kScreenCaptureAttributeName, "1") ||
        !dir.setExtendedAttribute("shot.jpg", FileSystemItemAttributes::kScreenCaptureAttributeName, "1"))
        GTEST_SKIP() << "no user extended attributes on this file system";
    // Two conditions combine here: the extension must be png in any case, and either the attribute
    // or the file name must mark a screenshot. shot.png has neither mark, shot.jpg has the
    // attribute but the wrong extension, and the last file has the right name but the wrong
    // extension.
    EXPECT_TRUE(addFile(root.get(), "shot.PNG")->isScreenshot());
    EXPECT_FALSE(addFile(root.get(), "shot.png")->isScreenshot());
    EXPECT_FALSE(addFile(root.get(), "shot.jpg")->isScreenshot());
    EXPECT_TRUE(addFile(root.get(), "Screenshot_20240501_123000.png")->isScreenshot());
    EXPECT_FALSE(addFile(root.get(), "Screenshot_20240501_123000.jpg")->isScreenshot());
}

TEST(FileSystemItemTest, AttributesLoadOnceAndUnreadableOnesStayEmpty)
{
    TempDir dir;
    auto root = VolumeSystemItem::create(dir.path(), 0, 0);
    dir.file("a.txt", 3);
    // The second time is the modification time, as the value read back below is 1600000000.
    // Keeping the two apart shows that the right one is returned.
    dir.setTimes("a.txt", 1700000000, 1600000000);
    auto a = addFile(root.get(), "a.txt");
    EXPECT_EQ(a->attributes(), nullptr) << "nothing loaded before the first request";
    auto modified = a->getFileItemLastModificationDate();
    ASSERT_TRUE(modified.has_value());
    EXPECT_EQ(std::chrono::duration_cast<std::chrono::seconds>(modified->time_since_epoch()).count(), 1600000000);
    // Changes the file on disk after the first request; the node must go on answering with the
    // date it loaded before.
    dir.setTimes("a.txt", 1700000000, 1650000000);
    EXPECT_EQ(a->getFileItemLastModificationDate(), modified) << "never refreshed";

    // The node is added before its file exists, so the first request fails. That failure is
    // remembered like a value, and creating the file afterwards doesn't lead to another attempt.
    auto missing = addFile(root.get(), "later.txt");
    EXPECT_FALSE(missing->getFileItemLastModificationDate().has_value());
    EXPECT_FALSE(missing->getFileItemCreationDate().has_value());
    dir.file("later.txt");
    EXPECT_FALSE(missing->getFileItemLastModificationDate().has_value()) << "the empty result is kept";
    EXPECT_TRUE(a->canBeDeleted());
}

TEST(FileSystemItemTest, PhotoDateComesFromTheInstalledReaderOnce)
{
    struct CountingReader final : PhotoDateReader {
        // Mutable because creationDate is const but still has to count its calls.
        mutable int calls = 0;
        std::optional<Date> creationDate(const std::string&) const override
        {
            ++calls;
            return std::nullopt;
        }
    };
    auto reader = std::make_shared<CountingReader>();
    PhotoDateReader::install(reader);
    // No such file is needed, since the installed reader ignores the path it gets.
    auto photo = FileSystemItem::create("/x/p.jpg", nullptr, false, 0, 0, false, 0);
    EXPECT_FALSE(photo->getFileItemCreationDateFromExif().has_value());
    EXPECT_FALSE(photo->getFileItemCreationDateFromExif().has_value());
    EXPECT_EQ(reader->calls, 1) << "a photo without a date is not read again";
    // The installed reader is shared beyond this test, so it is taken out again to keep later
    // tests from using it.
    PhotoDateReader::install(nullptr);
}

TEST(FileSystemItemTest, AutoSelectNameDropsTheExtensionOfFilesAndPackages)
{
    auto root = VolumeSystemItem::create("/home/me/Docs.old", 0, 0);
    auto file = addFile(root.get(), "report.final.txt");
    // The dot in a plain folder's name is not an extension, so "photos.2020" is kept whole. Only
    // the package Tool.app loses its ending like a file does.
    auto folder = addFolder(root.get(), "photos.2020");
    auto app = FolderSystemItem::create("Tool.app", root.get(), true, 0, true, 0, false, 0);
    EXPECT_EQ(file->getAutoSelectData(), "report.final");
    EXPECT_EQ(folder->getAutoSelectData(), "photos.2020");
    EXPECT_EQ(app->getAutoSelectData(), "Tool");
    EXPECT_EQ(root->getAutoSelectData(), "Docs.old");
    EXPECT_EQ(addFile(root.get(), ".bashrc")->getAutoSelectData(), ".bashrc") << "a leading dot alone stays";
    // Compares addresses and not text: both calls must return a reference to the same stored
    // string.
    EXPECT_EQ(&file->getAutoSelectData(), &file->getAutoSelectData()) << "built once and kept";
}

TEST(FileSystemItemTest, ParentLinksNeverDangle)
{
    auto root = VolumeSystemItem::create("/r", 0, 0);
    auto a = addFolder(root.get(), "a");
    auto removed = addFile(a.get(), "gone.txt", 4096, 3000);
    auto kept = addFile(a.get(), "kept.txt");
    auto direct = addFile(root.get(), "direct.txt");
    // Drops only the test's own handle. The folder lives on in the root's list of children, where
    // it is found again at index 0 because it was added first.
    a.reset();

    ASSERT_TRUE(root->asFolder()->childAtIndex(0)->asFolder()->removeChildAndRecalc(removed.get()));
    EXPECT_EQ(removed->path(), "/r/a/gone.txt") << "a removed node still answers its old path";

    root.reset();  // the tree is released while model items still hold two of its nodes
    // The removed node keeps its former folder alive (never a dangling link);
    // that folder lost its own link to the freed root.
    ASSERT_NE(removed->parent(), nullptr);
    EXPECT_EQ(removed->parent()->parent(), nullptr);
    // With the link to the root gone, the path starts at the topmost folder still reachable and is
    // no longer absolute.
    EXPECT_EQ(removed->path(), "a/gone.txt");
    EXPECT_EQ(kept->path(), "a/kept.txt") << "its folder is alive, held by the removed node";
    // This node was never taken out of the tree, so unlike the removed one it doesn't own its
    // folder. If it did, releasing the root handle here wouldn't free the root, as parent and
    // child would keep each other alive.
    EXPECT_EQ(direct->parent(), nullptr) << "a surviving child loses its link to the freed folder";
    EXPECT_EQ(direct->path(), "direct.txt");
}
