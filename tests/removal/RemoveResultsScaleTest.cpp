// Applying a run's results costs time in proportion to their number: the
// removed nodes leave their folder together and the list loses them in one
// batch, however many there are.

#include "GroupsRemoveEnvironment.h"
#include "filetree/tree/VolumeSystemItem.h"

#include <gtest/gtest.h>

namespace tdl::removal {
namespace {

struct Applied {
    std::uint64_t childEntriesVisited = 0;
    int singleRemovals = 0;
    int removeBatches = 0;
    std::size_t left = 0;
    int removedCount = 0;
};

// `count` files in one folder, all in one group and all removed by one run
// whose results are handed over at once.
Applied removeAll(int count)
{
    categories::testing::GroupsWorld world;
    auto root = filetree::VolumeSystemItem::create("/scan", 0, 0);
    auto folder = filetree::FolderSystemItem::create("many", root.get(), true, 0, false, 0, false, 0);
    auto group = world.group(model::DisplayElement::downloads);
    auto fileSystem = std::make_shared<test::FakeRemovalFileSystem>();
    std::vector<std::shared_ptr<model::FileItem>> files;
    std::vector<std::shared_ptr<model::ItemConvertibleToRemoveListModelItem>> rows;
    for (int i = 0; i < count; ++i) {
        auto node = filetree::FileSystemItem::create("f" + std::to_string(i), folder.get(), true, 10, 0, false, 10);
        fileSystem->add(node->path());
        files.push_back(world.factory->makeFileItem(node, group));
        rows.push_back(files.back());
    }
    group->addItems(files);

    auto executor = std::make_shared<foundation::ManualExecutor>();
    auto list = StandardRemoveList::create(world.center->makeTracker(), rows, nullptr,
                                           test::groupsRemoveEnvironment(world, fileSystem, executor));
    rows.clear();
    files.clear();

    const auto visitedBefore = filetree::FolderSystemItem::childEntriesVisited();
    EXPECT_TRUE(list->startRemove(RemoveMode::permanently, {}));
    executor->runUntilIdle();
    const auto& proxy = categories::testing::GroupsWorld::proxyOf(*group);
    return {filetree::FolderSystemItem::childEntriesVisited() - visitedBefore, proxy.singleRemovals,
            proxy.removeBatches, folder->numberOfChildren(), list->data().successfullyRemovedItemsCount};
}

TEST(RemoveResultsScaleTest, FiftyThousandResultsApplyInLinearTime)
{
    const Applied half = removeAll(25000);
    const Applied full = removeAll(50000);
    for (const auto& [applied, count] : {std::pair{half, 25000}, std::pair{full, 50000}}) {
        SCOPED_TRACE(count);
        EXPECT_EQ(applied.removedCount, count);
        EXPECT_EQ(applied.left, 0u);
        EXPECT_EQ(applied.singleRemovals, 0) << "no file leaves the list alone";
        EXPECT_EQ(applied.removeBatches, 1) << "one hand-over, one batch";
        // One pass over the folder's children per hand-over.
        EXPECT_LE(applied.childEntriesVisited, static_cast<std::uint64_t>(count));
    }
    // Twice the results, at most about twice the work.
    EXPECT_LE(full.childEntriesVisited, 2 * half.childEntriesVisited + 16);
}

}  // namespace
}  // namespace tdl::removal
