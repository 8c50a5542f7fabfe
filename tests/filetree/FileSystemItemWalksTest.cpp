/*
 * Checks the walks over a finished tree, built by hand without a disk: the list of biggest files,
 * depths and counts, enumeration with a stop flag, collection marks, the search for large old
 * files, and copying a subtree. Each test builds a small tree below a volume node, runs one walk
 * and compares nodes by address, name or flag. Several walks write flags into the nodes, so the
 * later expectations of a test depend on the calls before them.
 */
#include "filetree/tree/FileSystemItem.h"

#include "TreeTestHelpers.h"
#include "filetree/tree/FolderSystemItem.h"
#include "filetree/tree/VolumeSystemItem.h"

#include <gtest/gtest.h>

using namespace tdl::filetree;
using tdl::filetree::testing::addFile;
using tdl::filetree::testing::addFolder;

TEST(FileSystemItemWalksTest, BiggestFilesKeepTheTwentyFiveLargest)
{
    auto root = VolumeSystemItem::create("/r", 0, 0);
    auto sub = addFolder(root.get(), "sub");
    // Odd numbers go to the root and even ones to "sub", so the list has to be merged from two
    // folders. Sizes run from 100 to 2600, and with 26 files for 25 places the 100-byte one drops
    // out.
    for (int i = 1; i <= 26; ++i)
        addFile(i % 2 ? root.get() : sub.get(), "f" + std::to_string(i), i * 100);
    std::vector<FileSystemItemPtr> biggest;
    root->fillBiggestFilesArray(biggest);
    ASSERT_EQ(biggest.size(), 25u);
    // Descending order: index 0 holds 2600 and index 24 holds (26 - 24) * 100 = 200, the size the
    // next insertion ties with.
    for (std::size_t i = 0; i < biggest.size(); ++i)
        EXPECT_EQ(biggest[i]->gettotalsize(), (26 - static_cast<int>(i)) * 100);

    auto equalToLast = FileSystemItem::create("eq", nullptr, false, 200, 0, false, 0);
    EXPECT_FALSE(equalToLast->insert2BiggestFilesArray(biggest)) << "equal to the 25th: behind it, so out";
    // Size 2600 ties with the first entry and lands at index 1. The list was full, so the 200-byte
    // entry at the end falls off and the size stays 25.
    auto equalToFirst = FileSystemItem::create("eq1", nullptr, false, 2600, 0, false, 0);
    EXPECT_TRUE(equalToFirst->insert2BiggestFilesArray(biggest));
    EXPECT_EQ(biggest[1].get(), equalToFirst.get()) << "goes behind the equal entry";
    EXPECT_EQ(biggest.size(), 25u);
}

TEST(FileSystemItemWalksTest, DepthsCountsAndLevels)
{
    auto root = VolumeSystemItem::create("/r", 0, 0);
    auto empty = addFolder(root.get(), "empty");
    auto files = addFolder(root.get(), "files");
    addFile(files.get(), "a");
    addFile(files.get(), "b");
    auto nested = addFolder(root.get(), "nested");
    auto inner = addFolder(nested.get(), "inner");
    auto leaf = addFile(inner.get(), "x");
    auto hidden = addFolder(root.get(), ".hidden");
    addFile(hidden.get(), "secret");

    EXPECT_EQ(empty->calcChildDepth(), 0);
    EXPECT_EQ(files->calcChildDepth(), 1);
    EXPECT_EQ(nested->calcChildDepth(), 2);
    // The count includes the folder itself: "files" plus "a" and "b" gives 3.
    EXPECT_EQ(files->countChildDepth(), 3u);
    EXPECT_EQ(leaf->calcLevelsToParent(inner.get()), 1);
    EXPECT_EQ(leaf->calcLevelsToParent(nested.get()), 2);
    // "files" is no ancestor of the leaf. The climb passes inner, nested and root, three levels,
    // before it runs out of parents, and the -1000 keeps the result negative so that it can't be
    // taken for a real distance.
    EXPECT_EQ(leaf->calcLevelsToParent(files.get()), -1000 + 3);
    EXPECT_EQ(root->getCountOfDeepFilesWithHidden(true), 4u);
    // "secret" has no dot in its own name; it is left out because the folder it lies in is hidden.
    EXPECT_EQ(root->getCountOfDeepFilesWithHidden(false), 3u);
}

TEST(FileSystemItemWalksTest, EnumerationStopsEnteringFoldersAndSkipsHiddenOnes)
{
    auto root = VolumeSystemItem::create("/r", 0, 0);
    auto hidden = addFolder(root.get(), ".git");
    addFile(hidden.get(), "config");
    addFile(root.get(), "first");
    addFile(root.get(), "second");
    auto later = addFolder(root.get(), "later");
    addFile(later.get(), "inside");

    std::vector<std::string> seen;
    root->enumerateAllChildrenWithBlock([&](FileSystemItem* node, bool*) { seen.emplace_back(node->name()); });
    // A node comes before its children, starting with the root. The hidden folder is reported
    // itself, but "config" below it is not.
    EXPECT_EQ(seen, (std::vector<std::string>{"r", ".git", "first", "second", "later", "inside"}));

    seen.clear();
    root->enumerateAllChildrenWithBlock([&](FileSystemItem* node, bool* stop) {
        seen.emplace_back(node->name());
        // Setting the flag at "first" does not end the walk: the siblings "second" and "later" are
        // still reported. It keeps the walk from entering further folders, which is why "inside"
        // is missing.
        if (node->name() == "first")
            *stop = true;
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"r", ".git", "first", "second", "later"}));
}

TEST(FileSystemItemWalksTest, CollectedMarksStayOnTheHighestNode)
{
    auto root = VolumeSystemItem::create("/r", 0, 0);
    auto docs = addFolder(root.get(), "docs");
    auto inner = addFolder(docs.get(), "inner");
    auto file = addFile(inner.get(), "f");
    auto other = addFile(root.get(), "other");
    file->setCollected(true);

    // Marking "docs" makes the file's own mark redundant, so the update clears it. The file still
    // counts as collected through its ancestor, which is what isTopCollected() answers.
    root->updateAddedItemsToCollection({"/r/docs", "/r/other"});
    EXPECT_TRUE(docs->isCollected());
    EXPECT_FALSE(file->isCollected()) << "cleared below the collected folder";
    EXPECT_TRUE(file->isTopCollected());
    EXPECT_TRUE(other->isCollected());
    EXPECT_FALSE(root->isCollected());

    root->updateRemovedItemsInCollection({"/r/docs"});
    // Removing the folder does not bring back the mark the file had before the folder was added,
    // so the file ends up uncollected.
    EXPECT_FALSE(docs->isCollected());
    EXPECT_FALSE(file->isTopCollected());
    EXPECT_TRUE(other->isCollected());
}

TEST(FileSystemItemWalksTest, LargeOldSearchSkipsSystemAndHiddenFolders)
{
    using Date = FileSystemItem::Date;
    // The root is "/" so that the first folder gets the path "/Library"; the same name below
    // another root would have a different path.
    auto root = VolumeSystemItem::create("/", 0, 0);
    auto library = addFolder(root.get(), "Library");
    auto sysFile = addFile(library.get(), "big", 1000, 1000, 6);
    auto hidden = addFolder(root.get(), ".hidden");
    auto hiddenFile = addFile(hidden.get(), "big", 1000, 1000, 6);
    auto home = addFolder(root.get(), "home");
    auto oldBig = addFile(home.get(), "old", 1000, 1000, 6);
    auto recentlyUsed = addFile(home.get(), "used", 1000, 1000, 6);
    auto small = addFile(home.get(), "small", 10, 10, 6);
    auto young = addFile(home.get(), "young", 1000, 1000, 1);
    // Flagged beforehand to show that the search also clears old flags on files that no longer
    // qualify.
    small->setLargeOldFlag(true);

    Date limit{std::chrono::seconds(1000000)};
    std::unordered_map<std::string, Date> accessDates{{"/home/old", Date{std::chrono::seconds(10)}},
                                                      {"/home/used", Date{std::chrono::seconds(2000000)}}};
    std::vector<FileSystemItemPtr> found;
    std::int64_t total = 0;
    // A file needs a size of 500 or more, a time code of 5 or more and no access after the limit.
    // "old" passes with 1000, 6 and second 10; "used" fails on its access at second 2,000,000,
    // "small" on its size of 10, and "young" on its code of 1.
    root->fillLargeOldFilesArray(found, total, 500, 5, limit, accessDates);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].get(), oldBig.get());
    EXPECT_EQ(total, 1000);
    EXPECT_TRUE(oldBig->isLargeOldFlag());
    EXPECT_FALSE(recentlyUsed->isLargeOldFlag());
    EXPECT_FALSE(small->isLargeOldFlag());
    EXPECT_FALSE(young->isLargeOldFlag());
    EXPECT_FALSE(sysFile->isLargeOldFlag());
    EXPECT_FALSE(hiddenFile->isLargeOldFlag());

    std::vector<FileSystemItemPtr> flagged;
    // This overload takes no limits and gathers the files by the flags the search above left on
    // them.
    root->fillLargeOldFilesArray(flagged);
    ASSERT_EQ(flagged.size(), 1u);
    EXPECT_EQ(flagged[0].get(), oldBig.get());
}

TEST(FileSystemItemWalksTest, CopiesOfASubtree)
{
    auto root = VolumeSystemItem::create("/r", 0, 0);
    auto source = addFolder(root.get(), "src");
    auto a = addFile(source.get(), "a", 100, 90, 3);
    addFile(source.get(), "b", 200, 150, 4);
    a->setCollected(true);
    a->setLargeOldFlag(true);
    auto target = addFolder(root.get(), "dst");

    // Sizes and time codes go into the copy, while the collected and large-old flags set on "a"
    // above do not.
    FileSystemItemPtr copy = source->addDuplicateToParent(target.get());
    ASSERT_TRUE(copy->isDir());
    EXPECT_EQ(copy->path(), "/r/dst/src");
    ASSERT_EQ(copy->numberOfChildren(), 2u);
    FileSystemItem* ca = copy->childAtIndex(0);
    EXPECT_NE(ca, a.get());
    EXPECT_EQ(ca->gettotalsize(), 100);
    EXPECT_EQ(ca->logicalSize(), 90);
    EXPECT_EQ(ca->getTimeCode(), 3);
    EXPECT_FALSE(ca->isCollected());
    EXPECT_FALSE(ca->isLargeOldFlag());
    EXPECT_EQ(copy->childAtIndex(1)->gettotalsize(), 200);

    // The flags are taken off the source because the copy came without them; both sides must agree
    // before they are compared.
    a->setCollected(false);
    a->setLargeOldFlag(false);
    std::string report;
    EXPECT_TRUE(source->isEqualTo(*copy, report)) << report;
    auto renamed = a->addDuplicateToParent(target.get(), "renamed");
    EXPECT_EQ(renamed->path(), "/r/dst/renamed");
    report.clear();
    EXPECT_FALSE(source->isEqualTo(*target, report));
    EXPECT_NE(report.find("--- FolderSystemItem Differences ---"), std::string::npos) << report;
}
