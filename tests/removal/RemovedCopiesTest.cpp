// A set that lost some of its files to a run knows afterwards whether exactly
// one of the files left is unticked (the state its rows show), whatever it
// knew before the run.

#include "GroupsRemoveEnvironment.h"
#include "filetree/tree/VolumeSystemItem.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace tdl::removal {
namespace {

// One set and what is expected of it. The length of `ticked` is the number of files, and `failing`
// holds positions in that same list.
struct Case {
    const char* name;
    bool keepsOneUnselected;  // a set of copies; a photo series keeps nothing back
    std::vector<bool> ticked;
    std::set<int> failing;  // ticked files whose removal fails
    bool oneUnselectedLeft;
};

TEST(RemovedCopiesTest, TheSetsOneUnselectedFileStateFollowsAPartialRemoval)
{
    // In the first case files 0 and 1 are ticked and 1 fails, so 0 goes. A ticked file and the
    // unticked file 2 are left, and the state is true. In the third case file 2 is left alone, and
    // the state is expected to be false. In the series two ticked files stay and none is unticked,
    // so it is false as well.
    const Case cases[] = {
        {"copies: a ticked copy goes, the other fails", true, {true, true, false}, {1}, true},
        {"copies: two of four go, a third ticked one fails", true, {true, true, true, false}, {2}, true},
        {"copies: every ticked copy goes", true, {true, true, false}, {}, false},
        {"series ticked whole: one goes, two fail", false, {true, true, true}, {1, 2}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        categories::testing::GroupsWorld world;
        auto group = world.group(model::DisplayElement::duplicateFiles);
        // Set before any file is ticked, because the series case needs all three ticks to hold,
        // with no file kept back.
        group->selectionBag()->setKeepsOneUnselected(c.keepsOneUnselected);
        auto fileSystem = std::make_shared<test::FakeRemovalFileSystem>();
        auto root = filetree::VolumeSystemItem::create("/scan", 0, 0);
        std::vector<std::shared_ptr<model::FileItem>> files;
        for (std::size_t i = 0; i < c.ticked.size(); ++i) {
            auto node =
                filetree::FileSystemItem::create("copy" + std::to_string(i), root.get(), true, 10, 0, false, 10);
            fileSystem->add(node->path());
            files.push_back(world.factory->makeFileItem(node, group));
        }
        group->addItems(files);
        std::vector<std::shared_ptr<model::ItemConvertibleToRemoveListModelItem>> rows;
        for (std::size_t i = 0; i < c.ticked.size(); ++i) {
            if (!c.ticked[i])
                continue;
            files[i]->setIsSelected(true);
            rows.push_back(files[i]);
            // Looked up for ticked files only, so a position in `failing` that isn't ticked would
            // set up no failure.
            if (c.failing.count(static_cast<int>(i)))
                fileSystem->failures[files[i]->fileSystemItem()->path()] =
                    platform::RemovalFailure{platform::RemovalFailureKind::system, EACCES, {}};
        }
        // Stops here if a tick did not hold, since the expected states below assume exactly these
        // ticks.
        ASSERT_EQ(group->selectionBag()->selectedCount(), rows.size());

        auto executor = std::make_shared<foundation::ManualExecutor>();
        auto list = StandardRemoveList::create(world.center->makeTracker(), rows, nullptr,
                                               test::groupsRemoveEnvironment(world, fileSystem, executor));
        ASSERT_TRUE(list->startRemove(RemoveMode::toTrash, {}));
        executor->runUntilIdle();
        ASSERT_EQ(list->data().failedToRemoveItemsCount, static_cast<int>(c.failing.size()));

        // The files removed are the ticked ones less the failed ones. In the second case that is 3
        // - 1 = 2, which leaves 4 - 2 = 2 in the group.
        EXPECT_EQ(group->count(), c.ticked.size() - (rows.size() - c.failing.size()));
        EXPECT_EQ(group->selectionBag()->hasLastNotSelectedItem(), c.oneUnselectedLeft);
    }
}

}  // namespace
}  // namespace tdl::removal
