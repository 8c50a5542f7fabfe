/*
 * Drives the duplicates model from a hand-filled search storage to its published groups, and on
 * through selection, removal, cancel and reset. The fixture connects the model to fakes for the
 * list, the progress and the autoselector, and bucket() fills the storage that build() passes in.
 * The order matters: a model must be reset with true before it builds, and the storage must be
 * filled before build() is called. Later changes to files go through the tree change center, and
 * the tests watch the groups, the selection bag and the delegate follow.
 */
#include "categories/duplicates/DuplicatesModel.h"

#include "GroupedModelsTestSupport.h"
#include "categories/duplicates/DuplicatesSearchStorage.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace tdl::categories {
namespace {

using filetree::FileSystemItemPtr;
using testing::GroupedModelsWorld;
using testing::makeOperation;

// The model is created anew for each test and reset with true, so a test starts with the category
// taking part in a scan that has not delivered yet.
struct DuplicatesModelTest : ::testing::Test {
    GroupedModelsWorld w;
    std::shared_ptr<testing::RecordingDelegate> delegate = std::make_shared<testing::RecordingDelegate>();
    std::shared_ptr<DuplicatesSearchStorage> storage = std::make_shared<DuplicatesSearchStorage>();
    std::shared_ptr<DuplicatesModel> model;

    void SetUp() override
    {
        model = DuplicatesModel::create(w.factory, {w.autoselector, w.progressQueue});
        model->setDelegate(delegate);
        model->reset(true);
    }

    // One bucket: `count` files named `name`, each in its own folder, of one content.
    std::vector<FileSystemItemPtr> bucket(const std::string& name, int count, std::int64_t size = 100)
    {
        std::vector<FileSystemItemPtr> nodes;
        for (int i = 0; i < count; ++i) {
            // A separate folder for each copy, "copy.bin-0", "copy.bin-1" and so on, gives files
            // of one name different paths.
            nodes.push_back(w.world.node(name, size, 0, name + "-" + std::to_string(i)));
            // The hash is made from the name, with no file read, so two calls with the same name
            // and size would fill the same bucket.
            storage->itemForKey(size)
                ->itemForKey(StringFileItemHash(FileItemHashKind::wholeContent, name))
                ->add(nodes.back());
        }
        return nodes;
    }
    // By default each build gets a fresh operation that nobody cancels; the cancel tests pass
    // their own so that they can reach it.
    void build(std::shared_ptr<foundation::BlockOperation> operation = makeOperation())
    {
        model->buildGroups(storage, w.progress, std::move(operation));
    }
    // The cast holds only because the factory of the test world makes the model's list proxy a
    // FakeListProxy.
    testing::FakeListProxy& groupsProxy() { return static_cast<testing::FakeListProxy&>(*model->listProxy()); }
    // Null when the model has no entry for the node, as for a file without copies; a group that
    // was removed later is still returned.
    std::shared_ptr<GroupItem> groupOf(const FileSystemItemPtr& node)
    {
        return std::dynamic_pointer_cast<GroupItem>(model->groupForItem(*node));
    }
};

TEST_F(DuplicatesModelTest, BucketsOfOneFileMakeNoGroupButTheBuildStillEnds)
{
    bucket("alone.bin", 1);
    bucket("other.bin", 1, 200);
    build();
    EXPECT_TRUE(model->groups().empty());
    EXPECT_EQ(model->totalSize(), 0);
    EXPECT_EQ(model->modelInfo()->size(), 0);
    // With nothing to show, the build must still clear the scanning state and tell the delegate
    // once, or the category would look busy forever.
    EXPECT_FALSE(model->modelInfo()->isScanning());
    EXPECT_EQ(delegate->calls, 1);
    ASSERT_FALSE(w.progress->reports.empty());
    EXPECT_TRUE(
        std::holds_alternative<model::RawScanProgressInfo::BuildingDuplicates>(w.progress->reports.back().value()));
}

TEST_F(DuplicatesModelTest, ACategoryLeftOutOfTheScanOrAStoppedScanBuildsNothing)
{
    bucket("a.bin", 2);
    model->reset(false);
    build();
    EXPECT_TRUE(model->groups().empty());
    EXPECT_EQ(delegate->calls, 0) << "the category takes no part in this scan";

    model->reset(true);
    // Unlike the build after reset(false), a null result in a category that takes part still ends
    // the scan and is reported.
    model->buildGroups(nullptr, w.progress, nullptr);
    EXPECT_TRUE(model->groups().empty()) << "a stopped scan passes no result";
    EXPECT_FALSE(model->modelInfo()->isScanning());
    EXPECT_EQ(delegate->calls, 1);
}

TEST_F(DuplicatesModelTest, EveryBucketOfCopiesIsOneGroupAndAllReachTheListAtOnce)
{
    const auto three = bucket("three.bin", 3, 100);
    const auto two = bucket("two.bin", 2, 250);
    const auto single = bucket("single.bin", 1, 999);
    build();

    ASSERT_EQ(model->groups().size(), 2u);
    EXPECT_EQ(groupsProxy().addBatches, 1) << "one batch for the whole scan";
    // Every copy counts, including the one that would be kept: 3 * 100 + 2 * 250 = 800. The single
    // file of 999 adds nothing.
    EXPECT_EQ(model->totalSize(), 300 + 500);
    EXPECT_EQ(model->modelInfo()->size(), 800);
    const auto group = groupOf(three[0]);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->count(), 3u);
    for (const auto& node : three)
        EXPECT_EQ(groupOf(node), group);
    EXPECT_NE(groupOf(two[0]), group);
    EXPECT_EQ(groupOf(single[0]), nullptr);
    EXPECT_EQ(group->changeListener(), model);
    EXPECT_TRUE(testing::GroupsWorld::proxyOf(*group).ignoreOption) << "a set of copies lists every copy";
    EXPECT_NE(testing::GroupsWorld::proxyOf(*group).comparator, nullptr) << "sorted by path";
    // Files and group must share one bag, otherwise selecting a file would not show in the group's
    // selection.
    for (const auto& item : group->items())
        EXPECT_EQ(item->selectionBag(), group->selectionBag());
}

TEST_F(DuplicatesModelTest, AGroupOfThreeShrinksToDissolutionAndItsLastFileLeavesDeselected)
{
    const auto nodes = bucket("copy.bin", 3);
    build();
    const auto group = groupOf(nodes[0]);
    ASSERT_NE(group, nullptr);
    // The two copies that stay are selected; the one that goes first is not
    // (a copy is always left unselected).
    std::shared_ptr<model::FileItem> last;
    // Selects nodes[1] and nodes[2] and keeps hold of the latter, since the group will be empty by
    // the time its state is checked.
    for (const auto& item : group->items()) {
        if (item->content() != nodes[0])
            item->setIsSelected(true);
        if (item->content() == nodes[2])
            last = item;
    }
    ASSERT_NE(last, nullptr);
    ASSERT_EQ(model->selectionBag()->selectedCount(), 2u);

    const auto& tree = w.factory->treeChangeCenter();
    // The file is removed from the tree, not from the model, so this also covers the path by which
    // a group learns that a file is gone.
    GroupItem::performBatchRemoval([&] { tree->removeItem(nodes[0]); });
    EXPECT_EQ(group->count(), 2u);
    EXPECT_EQ(model->groups().size(), 1u) << "two copies are still a group";
    EXPECT_TRUE(last->isSelected()) << "a copy leaving the disk may leave every other one selected";

    // The second removal leaves one file: it is no copy of anything listed.
    GroupItem::performBatchRemoval([&] { tree->removeItem(nodes[1]); });
    EXPECT_TRUE(model->groups().empty());
    // The count drops from 2 straight to 0: the remaining file is taken out along with the group,
    // though it is still in the tree.
    EXPECT_EQ(group->count(), 0u);
    EXPECT_TRUE(groupsProxy().items.empty());
    EXPECT_FALSE(last->isSelected()) << "the last copy, on disk, must not stay selected";
    EXPECT_EQ(model->selectionBag()->selectedCount(), 0u);
    const auto list = model->makeRemoveList();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(static_cast<model::testing::FakeRemoveList&>(*list).items.empty())
        << "the last copy is in no remove list";
    // Code that looks up a group by file can therefore get one that is no longer listed. Only a
    // reset clears these entries.
    EXPECT_EQ(groupOf(nodes[2]), group) << "the map keeps the entries of removed groups";
}

TEST_F(DuplicatesModelTest, RemoveListsHoldOnlyFilesOfListedGroups)
{
    const auto kept = bucket("kept.bin", 2);
    const auto dropped = bucket("dropped.bin", 2);
    build();
    model->selectAll();
    // A group dropped without its files leaving the tree (the bag is left as it is).
    model->removeGroup(*groupOf(dropped[0]));
    // The bag still holds the selected file of the dropped group, so the remove list has to filter
    // by listed groups and cannot simply copy the selection.
    const auto list = model->makeRemoveList();
    ASSERT_NE(list, nullptr);
    const auto& items = static_cast<model::testing::FakeRemoveList&>(*list).items;
    ASSERT_EQ(items.size(), 1u) << "select all keeps one copy of each group";
    for (const auto& item : items)
        EXPECT_EQ(groupOf(item->fileSystemItem()), groupOf(kept[0]));
}

TEST_F(DuplicatesModelTest, ACancelWhileBuildingPublishesTheGroupsBuiltSoFar)
{
    bucket("a.bin", 2, 10);
    bucket("b.bin", 3, 20);
    bucket("c.bin", 2, 30);
    auto operation = makeOperation();
    // The fake cancels the same operation that the build is given, which places the cancel at a
    // fixed point inside the build without any threads.
    w.types->operation = operation;
    w.types->cancelAtCall = 1;  // while the first group's files are made
    build(operation);

    ASSERT_EQ(model->groups().size(), 1u) << "the group being built is finished, the later ones are skipped";
    // Which bucket comes first is left open, so the totals are compared with the group itself: it
    // could be 2 * 10 = 20, 3 * 20 = 60 or 2 * 30 = 60.
    const auto& group = *model->groups().begin();
    EXPECT_GE(group->count(), 2u);
    EXPECT_EQ(model->totalSize(), group->totalSize());
    EXPECT_EQ(model->modelInfo()->size(), group->totalSize());
    EXPECT_FALSE(model->modelInfo()->isScanning());
    EXPECT_EQ(delegate->calls, 1);
}

TEST_F(DuplicatesModelTest, ACancelBeforeTheBuildBuildsNothingAndTellsNoOne)
{
    bucket("a.bin", 2);
    auto operation = makeOperation();
    operation->cancel();
    build(operation);
    EXPECT_TRUE(model->groups().empty());
    // The reset in SetUp turned scanning on, so even a build that does nothing else must turn it
    // off. The silent delegate is the difference from a cancel midway.
    EXPECT_FALSE(model->modelInfo()->isScanning());
    EXPECT_EQ(delegate->calls, 0);
    EXPECT_TRUE(w.progress->reports.empty()) << "no progress was started";
}

TEST_F(DuplicatesModelTest, AutoSelectionTouchesOnlyTheGroupsTheListShows)
{
    const auto alpha = bucket("alpha.bin", 3);
    bucket("beta.bin", 2);
    build();
    // The filter leaves only the alpha group in the list, so beta must not reach the autoselector.
    // Two of alpha's three copies end up selected and one is kept.
    model->setFilteringString("alpha");
    model->autoSelect();
    ASSERT_EQ(w.autoselector->groupRuns.size(), 1u);
    EXPECT_EQ(w.autoselector->groupRuns[0], groupOf(alpha[0]).get());
    EXPECT_EQ(model->selectionBag()->selectedCount(), 2u);

    // Without the engine nothing is selected.
    auto bare = DuplicatesModel::create(w.factory, {nullptr, w.progressQueue});
    bare->reset(true);
    bare->buildGroups(storage, w.progress, makeOperation());
    bare->autoSelect();
    EXPECT_EQ(bare->selectionBag()->selectedCount(), 0u);
}

TEST_F(DuplicatesModelTest, AResetEmptiesGroupsMapAndTotal)
{
    const auto nodes = bucket("a.bin", 2);
    build();
    model->reset(true);
    EXPECT_TRUE(model->groups().empty());
    // Here the entry is really gone, in contrast to a removed group, whose files can still be
    // looked up.
    EXPECT_EQ(model->groupForItem(*nodes[0]), nullptr);
    EXPECT_EQ(model->totalSize(), 0);
    // The build had turned this off; a reset with true announces the next scan and turns it on
    // again.
    EXPECT_TRUE(model->modelInfo()->isScanning());
}

}  // namespace
}  // namespace tdl::categories
