/*
 * Checks the folder and volume tree against small hand-built trees whose totals, paths and orders
 * can be worked out on paper. Most cases start from a volume node as root, attach folders and
 * files through the shared helpers, and then compare a walk, lookup or edit with fixed figures.
 * Totals are stored on the nodes by a calculation pass on the root, so that pass has to run before
 * the stored sizes or a subtracting removal can be checked. The last case repeats the walks on a
 * chain of 10,000 folders with a small stack.
 */
#include "filetree/tree/FolderSystemItem.h"

#include "TreeTestHelpers.h"
#include "filetree/tree/VolumeSystemItem.h"
#include "support/SmallStack.h"

#include <gtest/gtest.h>

using namespace tdl::filetree;
using tdl::filetree::testing::addFile;
using tdl::filetree::testing::addFolder;

namespace {

// Copies the names in list order, so a comparison checks order and duplicates as well as content.
// The strings are owned copies, which lets callers pass a temporary array. Each element is
// dereferenced, so none may be null.
std::vector<std::string> names(const auto& nodes)
{
    std::vector<std::string> out;
    for (const auto& n : nodes)
        out.emplace_back(n->name());
    return out;
}

}  // namespace

TEST(FolderSystemItemTest, TotalsOfASubtree)
{
    auto root = VolumeSystemItem::create("/Volumes/Data", 1000000, 400000);
    auto empty = addFolder(root.get(), "empty");
    auto docs = addFolder(root.get(), "docs");
    addFile(docs.get(), "a", 4096, 3000);
    addFile(docs.get(), "b", 8192, 8000);
    auto deep = addFolder(docs.get(), "deep");
    addFile(deep.get(), "negative", -5, 7);  // a bad size counts 0 allocated

    EXPECT_EQ(empty->calctotalsize(), 0);
    EXPECT_EQ(empty->logicalSize(), 0);
    // The pass adds 4096 + 8192 and takes -5 as 0, giving 12288. It also stores the totals of the
    // folders below, which is why docs and deep can be read next without a pass of their own.
    // Logical sizes are not affected by the bad value: 3000 + 8000 + 7 = 11007.
    EXPECT_EQ(root->calctotalsize(), 12288);
    EXPECT_EQ(docs->gettotalsize(), 12288);
    EXPECT_EQ(docs->logicalSize(), 11007);
    EXPECT_EQ(root->logicalSize(), 11007);
    EXPECT_EQ(deep->gettotalsize(), 0);
    // Once a total exists it takes precedence over the used space of the volume, which would be
    // 1000000 - 400000 = 600000.
    EXPECT_EQ(root->getTheSize(), 12288);
    EXPECT_FALSE(root->isMaxSizesValid()) << "plain totals leave the maxima empty";

    EXPECT_EQ(root->calctotalsizeex(), 12283) << "this variant does not cut negative sizes";
    EXPECT_TRUE(root->isMaxSizesValid());
    // The index is the level, with the root at 0. Level 1 has its maximum in docs, 4096 + 8192 - 5
    // = 12283, and level 2 in file b with 8192, ahead of a with 4096 and deep with -5.
    EXPECT_EQ(root->getMaxSizesByLevels()[0], 12283);
    EXPECT_EQ(root->getMaxSizesByLevels()[1], 12283);
    EXPECT_EQ(root->getMaxSizesByLevels()[2], 8192);
}

TEST(FolderSystemItemTest, RemovalLowersEveryAncestorByTheRemovedTotals)
{
    auto root = VolumeSystemItem::create("/Volumes/Data", 0, 0);
    auto a = addFolder(root.get(), "a");
    auto b = addFolder(a.get(), "b");
    auto file = addFile(b.get(), "f", 4096, 3000);
    addFile(b.get(), "g", 8192, 8000);
    auto other = addFile(root.get(), "other", 100, 100);
    // Removal subtracts from stored totals, so they must be there first: 4096 + 8192 + 100 =
    // 12388. This variant also fills the maxima that the end of the test needs.
    root->calctotalsizeex();
    ASSERT_EQ(root->gettotalsize(), 12388);

    EXPECT_FALSE(b->removeChildAndRecalc(other.get())) << "not a child";
    EXPECT_EQ(root->gettotalsize(), 12388);
    EXPECT_EQ(b->gettotalsize(), 12288);

    // The 4096 allocated and 3000 logical bytes of f come off b, a and the root alike: 12288
    // becomes 8192 in b and a, and 12388 becomes 8292 in the root. The root's maxima survive this
    // removal, as it happens in a deeper folder.
    EXPECT_TRUE(b->removeChildAndRecalc(file.get()));
    EXPECT_EQ(b->gettotalsize(), 8192);
    EXPECT_EQ(b->logicalSize(), 8000);
    EXPECT_EQ(a->gettotalsize(), 8192);
    EXPECT_EQ(root->gettotalsize(), 8292);
    EXPECT_EQ(root->logicalSize(), 8100);
    EXPECT_FALSE(b->containsObject(file.get()));
    // A removed item still knows its former parent, so its path and own size remain readable.
    EXPECT_EQ(file->path(), "/Volumes/Data/a/b/f");
    EXPECT_EQ(file->gettotalsize(), 4096);

    // Removing a whole folder from the root clears the root's maxima.
    ASSERT_TRUE(root->isMaxSizesValid());
    EXPECT_TRUE(root->removeChildAndRecalc(a.get()));
    EXPECT_EQ(root->gettotalsize(), 100);
    EXPECT_FALSE(root->isMaxSizesValid());
}

TEST(FolderSystemItemTest, FolderByPathFindsOrCreates)
{
    auto root = VolumeSystemItem::create("/Volumes/Data", 0, 0);
    auto a = addFolder(root.get(), "a");
    addFile(a.get(), "file");

    EXPECT_EQ(root->getFolderItemByFolderPath("/Volumes/Data"), root.get());
    // Shares the leading characters of the root path but is a different directory, so a plain
    // string prefix test would wrongly accept it.
    EXPECT_EQ(root->getFolderItemByFolderPath("/Volumes/Database"), nullptr);
    EXPECT_EQ(root->getFolderItemByFolderPath("/Volumes/Data/a"), a.get());

    // The lookup has a side effect: a missing folder below the root is created and linked into the
    // tree. The later lookup of the same path must return this same node.
    FolderSystemItem* b = root->getFolderItemByFolderPath("/Volumes/Data/a/b");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->parent(), a.get());
    EXPECT_EQ(b->path(), "/Volumes/Data/a/b");
    EXPECT_EQ(b->gettotalsize(), 0);
    EXPECT_EQ(b->getTimeCode(), 1);
    EXPECT_FALSE(b->isHiddenFlag());
    EXPECT_EQ(root->getFolderItemByFolderPath("/Volumes/Data/a/b"), b) << "found, not made again";

    FolderSystemItem* cache = root->getFolderItemByFolderPath("/Volumes/Data/a/.cache");
    ASSERT_NE(cache, nullptr);
    EXPECT_TRUE(cache->isHiddenFlag());
    EXPECT_EQ(root->getFolderItemByFolderPath("/Volumes/Data/a/file"), nullptr) << "names a file";
    EXPECT_EQ(root->getFolderItemByFolderPath("/Volumes/Data/a/file/x"), nullptr) << "runs into a file";

    // None of x, y and z exists yet, so one call creates all three, and z lands at level 3 below
    // the root's level 0.
    FolderSystemItem* chain = root->getFolderItemByFolderPath("/Volumes/Data/x/y/z");
    ASSERT_NE(chain, nullptr);
    EXPECT_EQ(chain->getLevel(), 3);

    EXPECT_EQ(root->getItemByFilePath("/Volumes/Data/a/file", false), a->childWithName("file"));
    EXPECT_EQ(root->getItemByFilePath("/Volumes/Data/a/none", true), nullptr);
    // Here the path is relative to the root, unlike the full paths taken by the two lookups above.
    EXPECT_EQ(root->childWithPath("/a/file"), a->childWithName("file"));
}

TEST(FolderSystemItemTest, DeepArraysKeepTheirOrders)
{
    auto root = VolumeSystemItem::create("/r", 0, 0);
    auto A = addFolder(root.get(), "A");
    addFile(A.get(), "a1");
    auto A2 = addFolder(A.get(), "A2");
    addFile(A2.get(), "x");
    addFile(root.get(), "b");
    auto C = addFolder(root.get(), "C");
    addFile(C.get(), "c1");
    // Each folder lists all its direct children before any of its subfolders is entered, and a
    // subfolder is finished before the next one starts. That puts x, inside A2, ahead of c1, which
    // a strict level-by-level walk would reverse.
    EXPECT_EQ(names(root->childrenDeepArray()), (std::vector<std::string>{"A", "b", "C", "a1", "A2", "x", "c1"}));
    // Folders come parent first, with A2 directly after A and before its sibling C.
    EXPECT_EQ(names(root->subFoldersDeepArray()), (std::vector<std::string>{"A", "A2", "C"}));
}

TEST(FolderSystemItemTest, TrashFlagAndPackageState)
{
    struct Case {
        const char* name;
        bool hidden;
        bool trash;
    } cases[] = {{".Trash", true, true}, {".Trashes", true, true}, {".Trash", false, false}, {".trash", true, false}};
    // The flag needs both the hidden attribute and an exact, case-sensitive name: .Trash without
    // the attribute and .trash with it both fail.
    for (const auto& c : cases)
        EXPECT_EQ(FolderSystemItem::create(c.name, nullptr, false, 0, false, 0, c.hidden, 0)->isTrashFlag(), c.trash)
            << c.name;

    auto root = VolumeSystemItem::create("/r", 0, 0);
    auto trash = addFolder(root.get(), ".Trash");
    EXPECT_TRUE(addFile(trash.get(), "old")->isTopTrashFlag());
}

TEST(FolderSystemItemTest, ChildrenAddRemoveReplace)
{
    auto root = VolumeSystemItem::create("/r", 0, 0);
    EXPECT_FALSE(root->hasChildrenArray());
    EXPECT_EQ(root->numberOfChildren(), 0u);
    EXPECT_EQ(root->childAtIndex(0), nullptr);
    auto a = addFile(root.get(), "a");
    auto b = addFile(root.get(), "b");
    root->addChild(a);  // no duplicate test
    EXPECT_EQ(root->numberOfChildren(), 3u);
    // One call drops both entries of a, leaving only b.
    root->removeChild(a.get());
    EXPECT_EQ(names(root->childrenArray()), (std::vector<std::string>{"b"}));
    EXPECT_TRUE(root->hasChildrenArray());

    // Creating an item with a parent does not put it in that parent's list; replaceChild does
    // that, so c appears once.
    auto c = FileSystemItem::create("c", root.get(), false, 0, 0, false, 0);
    root->replaceChild(b.get(), c);
    EXPECT_EQ(names(root->childrenArray()), (std::vector<std::string>{"c"}));
    EXPECT_EQ(b->path(), "/r/b");
    EXPECT_TRUE(root->removeChildAndRecalcTotalSizeWithName("c"));
    EXPECT_FALSE(root->removeChildAndRecalcTotalSizeWithName("c"));
    EXPECT_EQ(root->numberOfChildren(), 0u);
    EXPECT_EQ(root->refCountForTesting(), 4u) << "a, b and c each hold the root they left";
}

TEST(FolderSystemItemTest, VolumeFigures)
{
    auto root = VolumeSystemItem::create("/v", 1000, 250);
    EXPECT_EQ(root->getWholeItemSize(), 1000);
    EXPECT_EQ(root->getOccSize(), 750);
    EXPECT_EQ(root->getTheSize(), 750) << "no total yet: the used space";
    EXPECT_DOUBLE_EQ(root->getFullRatio(), 0.75);
    root->setUseFreeSector(true);
    // With free space counted in, the size is 750 + 250, the whole volume.
    EXPECT_EQ(root->getTheSize(), 1000);
    EXPECT_DOUBLE_EQ(VolumeSystemItem::create("/v", 0, 0)->getFullRatio(), 1.0) << "no division by zero";
    EXPECT_TRUE(root->isVol());
    EXPECT_TRUE(root->isDir());
}

// Every walk runs on a 64 KiB stack: one frame per level would overflow it
// long before 10,000 levels, so each of them must be iterative.
TEST(FolderSystemItemTest, TenThousandLevelsWalkTotalAndReleaseOnASmallStack)
{
    constexpr int kDepth = 10000;
    // Only plain figures leave the lambda, and they are asserted after it returns. The tree itself
    // is built, walked and released entirely on the small stack.
    struct Figures {
        std::int64_t total = 0, logical = 0, totalEx = 0, afterRemoval = 0;
        std::uint64_t nodes = 0, deepChildren = 0, deepArray = 0, deepFolders = 0, files = 0, visibleFiles = 0;
        std::uint64_t enumerated = 0, copyNodes = 0;
        int depth = 0, bottomLevel = 0;
        std::size_t bottomPathSize = 0, biggest = 0, logSize = 0;
        bool foundByPath = false, folderByPath = false, collectedCleared = false;
        std::int64_t copyTotal = 0;
        bool topHidden = false;
    } f;
    bool ran = tdl::testsupport::runOnSmallStack([&f] {
        auto root = VolumeSystemItem::create("/deep", 0, 0);
        FolderSystemItem* folder = root.get();
        std::string bottomPath = "/deep";
        for (int i = 0; i < kDepth; ++i) {
            // The eleventh folder is the only hidden one, so ten visible folders lie above it and
            // everything else lies inside it.
            auto sub = addFolder(folder, i == 10 ? ".d" : "d");
            addFile(sub.get(), "f", 10, 5);
            // The raw pointer stays valid after sub goes out of scope because the tree keeps the
            // folder.
            folder = sub.get();
            bottomPath += i == 10 ? "/.d" : "/d";
        }
        auto bottom = addFile(folder, "last", 1000, 999);
        f.total = root->calctotalsize();
        f.logical = root->logicalSize();
        f.totalEx = root->calctotalsizeex();
        f.nodes = root->countChildDepth();
        f.depth = root->getChildDepth();
        root->recalculateCountOfDeepChildren();
        f.deepChildren = root->getCountOfDeepChildren();
        f.deepArray = root->childrenDeepArray().size();
        f.deepFolders = root->subFoldersDeepArray().size();
        f.files = root->getCountOfDeepFilesWithHidden(true);
        f.visibleFiles = root->getCountOfDeepFilesWithHidden(false);
        f.bottomLevel = bottom->getLevel();
        f.topHidden = bottom->isTopHiddenFlag();
        root->enumerateAllChildrenWithBlock([&f](FileSystemItem*, bool*) { ++f.enumerated; });
        std::vector<FileSystemItemPtr> biggest;
        root->fillBiggestFilesArray(biggest);
        f.biggest = biggest.size();
        f.foundByPath = root->getItemByFilePath(bottomPath + "/last", false) == bottom.get();
        f.folderByPath = root->getFolderItemByFolderPath(bottomPath) == folder;
        std::string log;
        root->logAllChildsToString(log);
        f.logSize = log.size();

        // Marking the deepest node proves that the cleaning walk reaches the bottom.
        bottom->setCollected(true);
        root->cleanCollected();
        f.collectedCleared = !bottom->isCollected();

        auto other = VolumeSystemItem::create("/other", 0, 0);
        FileSystemItemPtr copy = root->childAtIndex(0)->addDuplicateToParent(other.get());
        f.copyNodes = copy->countChildDepth();
        f.copyTotal = copy->asFolder()->calctotalsize();

        folder->removeChildAndRecalc(bottom.get());
        f.afterRemoval = root->gettotalsize();
        // Must be read before the reset below; the path is still built through the former parents.
        f.bottomPathSize = bottom->path().size();
        bottom.reset();  // held the whole chain through its former folder
        copy.reset();
        other.reset();
        root.reset();  // teardown of 20,000 nodes
    });
    ASSERT_TRUE(ran);
    EXPECT_EQ(f.total, kDepth * 10 + 1000);
    EXPECT_EQ(f.totalEx, f.total);
    EXPECT_EQ(f.logical, kDepth * 5 + 999);
    // The root, 10,000 folders with one file each, and the last file: 20,002 nodes. The deep
    // counts leave out the root and are one lower.
    EXPECT_EQ(f.nodes, 1u + 2u * kDepth + 1u);
    EXPECT_EQ(f.depth, kDepth + 1);
    EXPECT_EQ(f.deepChildren, 2u * kDepth + 1u);
    EXPECT_EQ(f.deepArray, 2u * kDepth + 1u);
    EXPECT_EQ(f.deepFolders, static_cast<std::uint64_t>(kDepth));
    EXPECT_EQ(f.files, kDepth + 1u);
    EXPECT_EQ(f.visibleFiles, 10u) << "the files inside the hidden folder and below it are left out";
    // The root and its first folder make two, and each of the ten visible folders adds its file
    // and its subfolder. The tenth subfolder is the hidden one, which is itself reported.
    EXPECT_EQ(f.enumerated, 2u + 2u * 10u) << "the root, then ten folders of two; the hidden one is not entered";
    // The list stops at 25 entries although 10,001 files exist.
    EXPECT_EQ(f.biggest, 25u);
    EXPECT_EQ(f.bottomLevel, kDepth + 1);
    EXPECT_TRUE(f.topHidden);
    EXPECT_TRUE(f.foundByPath);
    EXPECT_TRUE(f.folderByPath);
    EXPECT_GT(f.logSize, static_cast<std::size_t>(kDepth));
    EXPECT_TRUE(f.collectedCleared);
    EXPECT_EQ(f.copyNodes, 2u * kDepth + 1u);
    EXPECT_EQ(f.copyTotal, f.total);
    EXPECT_EQ(f.afterRemoval, kDepth * 10);
    // The root path gives 5 characters, each folder 2, the dot of the hidden folder 1 and the file
    // part 5, so 20,011 in all.
    EXPECT_EQ(f.bottomPathSize, std::string("/deep").size() + 2u * kDepth + 1u + 5u);
}
