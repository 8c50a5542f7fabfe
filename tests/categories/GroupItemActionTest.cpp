#include "categories/groups/GroupItemAction.h"

#include "GroupedModelsTestSupport.h"
#include "categories/duplicates/DuplicatesModel.h"
#include "categories/duplicates/DuplicatesSearchStorage.h"
#include "categories/photos/PhotoSessionsModel.h"
#include "categories/samenames/SameNameFilesActions.h"
#include "categories/samenames/SameNamesModel.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tdl::categories {
namespace {

using testing::GroupedModelsWorld;

// The requests of file groups and of same-name groups, over the two real
// models: a group found through its tracker, and one that has gone.
struct GroupRequestsTest : ::testing::Test {
    GroupedModelsWorld w;
    testing::ThreeCopies copies{w};
    std::shared_ptr<DuplicatesModel>& duplicates = copies.duplicates;
    std::shared_ptr<SameNamesModel>& sameNames = copies.sameNames;
    std::shared_ptr<GroupItem>& group = copies.group;
    std::shared_ptr<SameNamesGroupItem>& sameNamesGroup = copies.sameNamesGroup;

    // Runs the action's block as the model would, then the main queue; the
    // completion counts are read after.
    void run(const std::shared_ptr<model::AppContentModelAction>& action) { action->performBlock()(); }
    // A tracker no provider is registered under: a group that has gone.
    model::AppContentModelChangeCenter::Tracker goneTracker() { return w.world.center->makeTracker(); }
};

TEST_F(GroupRequestsTest, TheFilesRequestAnswersOnTheModelQueueWithTheGroupsOwnBag)
{
    std::optional<std::shared_ptr<model::SelectionBag>> bag;
    std::shared_ptr<model::DisplayListStructure> structure;
    const auto completion = [&](std::shared_ptr<model::DisplayListStructure> s,
                                std::shared_ptr<model::SelectionBag> b) {
        structure = std::move(s);
        bag = std::move(b);
    };
    run(std::make_shared<GroupItemAction::RequestFilesStructure>(group->tracker(), completion));
    ASSERT_TRUE(bag);
    EXPECT_EQ(*bag, group->selectionBag()) << "answered at once, before the main queue runs";
    EXPECT_EQ(structure, group->displayStructure());

    bag.reset();
    run(std::make_shared<SameNameFilesActions::RequestFilesStructure>(sameNamesGroup->tracker(), completion));
    ASSERT_TRUE(bag);
    EXPECT_EQ(*bag, sameNamesGroup->selectionBag());

    for (int kind = 0; kind < 2; ++kind) {
        bag.reset();
        structure.reset();
        if (kind == 0)
            run(std::make_shared<GroupItemAction::RequestFilesStructure>(goneTracker(), completion));
        else
            run(std::make_shared<SameNameFilesActions::RequestFilesStructure>(goneTracker(), completion));
        ASSERT_TRUE(bag);
        EXPECT_EQ(*bag, nullptr) << "a group that has gone has no bag";
        EXPECT_NE(structure, nullptr) << "but an empty structure";
    }
}

TEST_F(GroupRequestsTest, SelectAndDeselectAllCompleteOnTheMainQueueAlsoForAGoneGroup)
{
    int completions = 0;
    const auto count = [&] { ++completions; };
    run(std::make_shared<GroupItemAction::SelectAllRequest>(group->tracker(), count));
    EXPECT_EQ(group->selectionBag()->selectedCount(), 2u) << "a set of copies keeps one";
    run(std::make_shared<SameNameFilesActions::SelectAllRequest>(sameNamesGroup->tracker(), count));
    EXPECT_EQ(sameNamesGroup->selectionBag()->selectedCount(), 3u);
    EXPECT_EQ(completions, 0) << "not on the model queue";
    w.runMainQueue();
    EXPECT_EQ(completions, 2);

    run(std::make_shared<GroupItemAction::DeselectAllRequest>(group->tracker(), count));
    run(std::make_shared<SameNameFilesActions::DeselectAllRequest>(sameNamesGroup->tracker(), count));
    EXPECT_EQ(group->selectionBag()->selectedCount(), 0u);
    EXPECT_EQ(sameNamesGroup->selectionBag()->selectedCount(), 0u);
    w.runMainQueue();
    EXPECT_EQ(completions, 4);

    // A row that outlived its group still hears the end, once each.
    completions = 0;
    run(std::make_shared<GroupItemAction::SelectAllRequest>(goneTracker(), count));
    run(std::make_shared<GroupItemAction::DeselectAllRequest>(goneTracker(), count));
    run(std::make_shared<SameNameFilesActions::SelectAllRequest>(goneTracker(), count));
    run(std::make_shared<SameNameFilesActions::DeselectAllRequest>(goneTracker(), count));
    w.runMainQueue();
    EXPECT_EQ(completions, 4);
}

TEST_F(GroupRequestsTest, AutoSelectAnswersWhetherNothingWasSelected)
{
    std::vector<bool> answers;
    const auto record = [&](bool nothingSelected) { answers.push_back(nothingSelected); };
    run(std::make_shared<GroupItemAction::AutoSelectRequest>(group->tracker(), record));
    EXPECT_EQ(group->selectionBag()->selectedCount(), 2u) << "the engine ran over this group";
    // Everything the engine would pick is picked: nothing new.
    run(std::make_shared<GroupItemAction::AutoSelectRequest>(group->tracker(), record));
    run(std::make_shared<GroupItemAction::AutoSelectRequest>(goneTracker(), record));
    w.runMainQueue();
    EXPECT_EQ(answers, (std::vector<bool>{false, true, true}));

    int completions = 0;
    run(std::make_shared<SameNameFilesActions::AutoselectRequest>(sameNamesGroup->tracker(), [&] { ++completions; }));
    EXPECT_EQ(sameNamesGroup->selectionBag()->selectedCount(), 2u);
    // The caller of a group that has gone still hears the end.
    run(std::make_shared<SameNameFilesActions::AutoselectRequest>(goneTracker(), [&] { ++completions; }));
    w.runMainQueue();
    EXPECT_EQ(completions, 2);
}

// A removal takes what is ticked: a set of copies must keep one unticked
// file on every path that ticks, also when the user ticked some by hand first
// and when the auto-selection engine would pick them all (the recording one
// here picks every file but the first). A photo series is no set of copies:
// select all takes every photo.
TEST_F(GroupRequestsTest, EveryWayOfTickingLeavesASetOfCopiesOneFileAndAPhotoSeriesNone)
{
    const auto first = *group->items().begin();
    struct Case {
        const char* path;
        std::function<void()> tick;
    };
    const Case cases[] = {
        {"the group's select-all request",
         [&] { run(std::make_shared<GroupItemAction::SelectAllRequest>(group->tracker(), [] {})); }},
        {"the group row's select all", [&] { group->selectionBag()->selectAll(); }},
        {"the category's select all", [&] { duplicates->selectAll(); }},
        {"every file's check box in turn",
         [&] {
             for (const auto& item : group->items())
                 item->setIsSelected(true);
         }},
        {"the group's auto-select after the first file was ticked",
         [&] {
             first->setIsSelected(true);
             run(std::make_shared<GroupItemAction::AutoSelectRequest>(group->tracker(), [](bool) {}));
         }},
        {"the category's auto-select after the first file was ticked",
         [&] {
             first->setIsSelected(true);
             duplicates->autoSelect();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        model::SelectionBag::performBatchUpdate([&] { c.tick(); });
        EXPECT_EQ(group->selectionBag()->selectedCount(), 2u);
        EXPECT_EQ(duplicates->selectionBag()->selectedCount(), 2u) << "the category counts only what the group took";
        EXPECT_TRUE(group->selectionBag()->hasLastNotSelectedItem());
        group->selectionBag()->deselectAll();
    }

    // The guard holds back only the last file: once another is unticked, the
    // one kept before can be ticked.
    group->selectionBag()->selectAll();
    std::shared_ptr<model::FileItem> kept;
    for (const auto& item : group->items())
        if (!item->isSelected())
            kept = item;
    ASSERT_NE(kept, nullptr);
    const auto other = kept == first ? *std::next(group->items().begin()) : first;
    other->setIsSelected(false);
    kept->setIsSelected(true);
    EXPECT_TRUE(kept->isSelected());
    EXPECT_EQ(group->selectionBag()->selectedCount(), 2u);
    w.runMainQueue();

    auto photos = PhotoSessionsModel::create(w.factory);
    const auto series = photos->makeGroup();
    std::vector<std::shared_ptr<model::FileItem>> shots;
    for (const char* name : {"IMG_1.jpg", "IMG_2.jpg", "IMG_3.jpg"})
        shots.push_back(w.factory->makeFileItem(w.world.node(name, 100, 0, "photos"), series));
    series->addItems(shots);
    run(std::make_shared<GroupItemAction::SelectAllRequest>(series->tracker(), [] {}));
    EXPECT_EQ(series->selectionBag()->selectedCount(), 3u) << "select all in a photo series keeps nothing back";
    w.runMainQueue();
}

}  // namespace
}  // namespace tdl::categories
