/*
 * Runs the autoselector over category groups instead of fakes and reads the selection back from
 * their files and bags. Duplicates groups are passed in as they are, while same-name groups have
 * to be split by the duplicates group of each file, since equal names do not mean equal content.
 * The adapter that presents a category group as an autoselection group and the preparer that does
 * the splitting are also tested alone.
 */
#include "autoselection/engine/GroupsAutoselectorImpl.h"

#include "autoselection/adapters/GroupItemAutoselectionGroup.h"
#include "autoselection/samenames/SameNamesModelAutoselectionPreparer.h"
#include "categories/GroupsTestWorld.h"
#include "support/FixedUserFolders.h"

#include <gtest/gtest.h>

namespace tdl::autoselection {
namespace {

using categories::testing::GroupsWorld;

// Real category groups over files on disk; the temporary folder is the home
// folder, so its "Downloads" is the always-select folder.
struct GroupsAutoselectorImplTest : ::testing::Test {
    GroupsWorld world;
    // Takes the home folder and the text service from world, so world has to be declared first.
    std::shared_ptr<GroupsAutoselectorImpl> autoselector = std::make_shared<GroupsAutoselectorImpl>(
        std::make_shared<platform::PathsGenerator>(testsupport::FixedUserFolders(world.dir.path())), world.text);

    std::shared_ptr<categories::SameNamesGroupItem> sameNamesGroup()
    {
        return std::static_pointer_cast<categories::SameNamesGroupItem>(
            world.factory->makeSameNamesGroupItem(world.factory->makeSelectionBag(), true, true));
    }
    // Each file gets size 10 and time 0, so neither can decide between two of them.
    std::shared_ptr<categories::SameNamesFileItem> sameNamesFile(
        const std::shared_ptr<categories::SameNamesGroupItem>& owner, const std::string& name,
        const std::string& folder)
    {
        return categories::SameNamesFileItem::create(world.center->makeTracker(), world.node(name, 10, 0, folder),
                                                     owner, world.factory->treeChangeCenter(),
                                                     model::FileType::document, world.text);
    }
};

// Two of the three copies go: one lies in Downloads, the other has a copy suffix in its name. The
// file in Documents is kept, although it is neither the oldest nor the newest.
TEST_F(GroupsAutoselectorImplTest, DuplicatesGroupsAreSelectedThroughTheirBags)
{
    auto group = world.group();
    auto downloaded = world.file(group, "report.pdf", 10, 1'000, "Downloads");
    auto original = world.file(group, "report.pdf", 10, 2'000, "Documents");
    auto copy = world.file(group, "report copy.pdf", 10, 3'000, "Other");
    group->addItems({downloaded, original, copy});
    auto untouched = world.group();
    // A group of one file has no second copy, so selecting it would leave nothing.
    auto alone = world.file(untouched, "alone.txt", 10, 1'000, "A");
    untouched->addItems({alone});

    model::SelectionBag::performBatchUpdate([&] { autoselector->performForceSelectForGroups({group, untouched}); });

    EXPECT_TRUE(downloaded->isSelected());
    EXPECT_FALSE(original->isSelected());
    EXPECT_TRUE(copy->isSelected());
    EXPECT_FALSE(alone->isSelected());
    EXPECT_EQ(group->selectionBag()->selectedCount(), 2u);
}

TEST_F(GroupsAutoselectorImplTest, TheGroupAdapterAnswersFromTheGroupAndItsBag)
{
    auto group = world.group();
    auto first = world.file(group, "x.txt", 10, 1'000, "A");
    auto second = world.file(group, "x.txt", 10, 2'000, "B");
    group->addItems({first, second});
    second->setIsSelected(true);
    const auto adapter = GroupItemAutoselectionGroup::create(group);
    EXPECT_EQ(adapter->getGroupID(), group->number());
    EXPECT_EQ(adapter->getTotalCount(), 2);
    EXPECT_EQ(adapter->getSelectedCountWithDuplicatesFolderContent(), 1);
    const auto items = adapter->getItems();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0]->getFileItemPath(), first->calculatedPath());
    EXPECT_EQ(items[0]->getName(), "x.txt");
    EXPECT_EQ(items[0]->getParentFolderItemPath(), world.dir.pathOf("A"));
    EXPECT_EQ(items[0]->getLevel(), first->content()->getLevel());
    // Pointer equality: the item leads back to the same adapter object and not to a new one for
    // that group.
    EXPECT_EQ(items[0]->getGroup(), adapter);
    EXPECT_EQ(items[0]->getLastModificationDate(), categories::testing::secondsSinceEpoch(1'000));
    EXPECT_FALSE(items[0]->isSelected());
    // From here the calls go the other way: a change made through the adapter's items must show on
    // the category files.
    items[0]->selectItemForced(false);
    EXPECT_TRUE(first->isSelected());
    items[1]->deselectItem();
    EXPECT_FALSE(second->isSelected());
}

// The three files share a name, but only the first two share a duplicates group, so the choice is
// made between those two.
TEST_F(GroupsAutoselectorImplTest, SameNameGroupsAreCutByTheirDuplicatesGroups)
{
    auto group = sameNamesGroup();
    auto first = sameNamesFile(group, "a.txt", "f0");
    auto second = sameNamesFile(group, "a.txt", "f1");
    auto unique = sameNamesFile(group, "a.txt", "f2");
    auto duplicates = world.group();
    first->setDuplicateGroup(duplicates);
    second->setDuplicateGroup(duplicates);
    group->addItems({first, second, unique});

    model::SelectionBag::performBatchUpdate([&] { autoselector->performForceSelectForSameNameGroups({group}); });

    // Same depth, equal dates: the full-path order keeps ".../f0/a.txt".
    EXPECT_FALSE(first->isSelected());
    EXPECT_TRUE(second->isSelected());
    EXPECT_FALSE(unique->isSelected());  // no copy of its content: never auto-selected
}

// Files a and c share one duplicates group, b is alone in another and d has none. The result is
// two groups in order of first appearance, {a, c} and {b}; d is left out.
TEST_F(GroupsAutoselectorImplTest, PreparerGroupsFilesByDuplicatesGroupWithFreshIds)
{
    EXPECT_TRUE(SameNamesModelAutoselectionPreparer::prepareGroups({}).empty());
    auto group = sameNamesGroup();
    auto a = sameNamesFile(group, "a.txt", "f0");
    auto b = sameNamesFile(group, "a.txt", "f1");
    auto c = sameNamesFile(group, "a.txt", "f2");
    auto d = sameNamesFile(group, "a.txt", "f3");
    auto one = world.group();
    auto two = world.group();
    a->setDuplicateGroup(one);
    b->setDuplicateGroup(two);
    c->setDuplicateGroup(one);
    group->addItems({a, b, c, d});

    const auto first = SameNamesModelAutoselectionPreparer::prepareGroups({group});
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[1]->id(), first[0]->id() + 1);
    ASSERT_EQ(first[0]->getTotalCount(), 2);
    EXPECT_EQ(first[0]->items()[0]->getFileItemPath(), a->calculatedPath());
    EXPECT_EQ(first[0]->items()[1]->getFileItemPath(), c->calculatedPath());
    ASSERT_EQ(first[1]->getTotalCount(), 1);
    EXPECT_EQ(first[1]->items()[0]->getGroup(), first[1]);

    // Selected after the groups were made: the count must follow the file and not a copy of its
    // state taken earlier.
    c->setIsSelected(true);
    EXPECT_EQ(first[0]->getSelectedCountWithDuplicatesFolderContent(), 1);

    // A second run over the same group makes new groups whose ids go on after the last: if the
    // first run gave 5 and 6, this one starts at 7. The items must point to the new groups.
    const auto again = SameNamesModelAutoselectionPreparer::prepareGroups({group});
    ASSERT_EQ(again.size(), 2u);
    EXPECT_EQ(again[0]->id(), first[1]->id() + 1);
    EXPECT_EQ(again[0]->items()[0]->getGroup(), again[0]);
}

}  // namespace
}  // namespace tdl::autoselection
