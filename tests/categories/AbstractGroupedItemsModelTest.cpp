/*
 * Drives a grouped model with three small groups and checks which files its group-wide actions
 * touch. Selection lives in bags: each group has its own, and the model's main bag counts across
 * them, so tests compare the two. The search text and the selected-files option narrow the groups
 * shown, and select all and deselect all must keep to those. The sort option comes from the
 * standard settings store, which the fixture replaces for every test before it builds the model.
 */
#include "categories/groups/AbstractGroupedItemsModel.h"

#include "GroupsTestWorld.h"
#include "foundation/MemorySettingsStore.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace tdl::categories {
namespace {

using model::AppCommonSortOption;
using model::SelectionFilterOption;
using testing::GroupsWorld;

// A grouped category of GroupItems, as the duplicates model is.
class TestGroupsModel final : public AbstractGroupedItemsModel<GroupItem> {
public:
    // The last argument is also the settings key of the sort option, which the sort test reads
    // back from the store.
    explicit TestGroupsModel(const std::shared_ptr<model::AppContentModelItemsFactory>& factory)
        : AbstractGroupedItemsModel(factory, factory->makeDuplicatesGroupsProxy(), model::DisplayElement::photosessions,
                                    "TestGroupsModel")
    {}
    // The group is made over the model's current main bag, so its files count there. A reset
    // replaces that bag, which is why SetUp resets the model first and makes the groups
    // afterwards.
    std::shared_ptr<GroupItem> makeGroup() override
    {
        return std::static_pointer_cast<GroupItem>(
            factory()->makeGroupItem(selectionBag(), model::DisplayElement::duplicateFiles, false));
    }
};

struct AbstractGroupedItemsModelTest : ::testing::Test {
    std::shared_ptr<foundation::MemorySettingsStore> defaults = std::make_shared<foundation::MemorySettingsStore>();
    GroupsWorld world;
    std::unique_ptr<TestGroupsModel> model;
    std::shared_ptr<GroupItem> alpha, beta, gamma;

    void SetUp() override
    {
        // Has to come before the model is made, since a new model takes its sort option from the
        // standard store.
        foundation::SettingsStore::setStandard(defaults);
        model = std::make_unique<TestGroupsModel>(world.factory);
        model->reset(true);
        alpha = group("alpha", 300, 2);
        beta = group("beta", 200, 2);
        gamma = group("gamma", 100, 3);
        model->addGroups({alpha, beta, gamma});
    }
    void TearDown() override
    {
        model.reset();
        // An empty store takes the place of this one, so a sort option saved by one test does not
        // reach the next.
        foundation::SettingsStore::setStandard(std::make_shared<foundation::MemorySettingsStore>());
    }

    // The size is split with integer division: gamma's 100 over 3 files gives 33 each, 99 in all,
    // still the smallest group. Each file gets its own folder, such as gamma0 and gamma1, so the
    // equal names within a group do not clash.
    std::shared_ptr<GroupItem> group(const std::string& name, std::int64_t size, int files)
    {
        auto made = model->makeGroup();
        std::vector<std::shared_ptr<model::FileItem>> items;
        for (int i = 0; i < files; ++i)
            items.push_back(world.file(made, name + ".txt", size / files, 0, name + std::to_string(i)));
        made->addItems(items);
        return made;
    }
    // Unchecked cast: it holds as long as the world's factory makes FakeListProxy objects.
    testing::FakeListProxy& groupsProxy() { return static_cast<testing::FakeListProxy&>(*model->listProxy()); }
    // Reads the rows from the proxy, while visibleGroups() asks the model. An item that is no
    // GroupItem gives a null entry and so fails the comparison.
    std::vector<GroupItem*> shownGroups()
    {
        std::vector<GroupItem*> shown;
        groupsProxy().forEachVisibleItem(
            [&](const auto& item) { shown.push_back(dynamic_cast<GroupItem*>(item.get())); });
        return shown;
    }
    std::vector<GroupItem*> visibleGroups()
    {
        std::vector<GroupItem*> visible;
        model->forEachVisibleGroup([&](const auto& g) { visible.push_back(g.get()); });
        return visible;
    }
    static std::size_t selected(const GroupItem& g) { return g.selectionBag()->selectedCount(); }
};

// Selections made under one search text must survive a change of the text. Alpha and beta are
// selected one after the other, each while it alone is shown, and deselect all reaches them only
// once the text is cleared.
TEST_F(AbstractGroupedItemsModelTest, TheSearchTextHidesGroupsFromSelectAndDeselect)
{
    model->setFilteringString("ALP");
    EXPECT_EQ(groupsProxy().filter, "alp") << "the proxy gets the text lower-cased";
    EXPECT_EQ(visibleGroups(), std::vector<GroupItem*>{alpha.get()});
    model->selectAll();
    EXPECT_EQ(selected(*alpha), 2u);
    EXPECT_EQ(selected(*beta), 0u);
    EXPECT_EQ(model->selectionBag()->selectedCount(), 2u);
    EXPECT_EQ(model->selectionBag()->visibleTotalCount(), 2u) << "the visible bag holds the shown groups' files";

    model->setFilteringString("beta");
    model->selectAll();
    model->setFilteringString("gamma");
    model->deselectAll();  // nothing of gamma is selected: alpha and beta keep theirs
    EXPECT_EQ(selected(*alpha), 2u);
    EXPECT_EQ(selected(*beta), 2u);
    model->setFilteringString("");
    model->deselectAll();
    EXPECT_EQ(model->selectionBag()->selectedCount(), 0u);
}

TEST_F(AbstractGroupedItemsModelTest, TheSelectedFilesViewActsOnShownGroupsOnly)
{
    (*beta->items().begin())->setIsSelected(true);
    (*gamma->items().begin())->setIsSelected(true);
    // Beta and gamma have one selected file each and alpha has none, so this option hides alpha.
    model->setSelectionOption(SelectionFilterOption::selected);
    EXPECT_EQ(world.proxyOf(*alpha).option, SelectionFilterOption::selected) << "passed to every file pane";
    EXPECT_EQ(groupsProxy().option, SelectionFilterOption::selected);
    EXPECT_EQ(visibleGroups(), (std::vector<GroupItem*>{beta.get(), gamma.get()}));

    // gamma is hidden by the search text too: select all completes beta only.
    model->setFilteringString("beta");
    // Takes beta from 1 to 2 selected files and leaves gamma at 1, as beta alone passes both the
    // option and the text.
    model->selectAll();
    EXPECT_EQ(selected(*alpha), 0u);
    EXPECT_EQ(selected(*beta), 2u);
    EXPECT_EQ(selected(*gamma), 1u);
    model->deselectAll();
    EXPECT_EQ(selected(*beta), 0u);
    EXPECT_EQ(selected(*gamma), 1u) << "a hidden group keeps its selection";
}

TEST_F(AbstractGroupedItemsModelTest, SelectAllWhenAllIsSelectedChangesNothing)
{
    model->selectAll();
    // 2 + 2 + 3 files, the whole content of the three groups.
    ASSERT_EQ(model->selectionBag()->selectedCount(), 7u);
    int announced = 0;
    struct Counter final : model::SelectionBagListener {
        int& count;
        explicit Counter(int& c) : count(c) {}
        void selectionChanged(model::SelectionBag&) override { ++count; }
        void lastNotSelectedItemChanged(model::SelectionBag&) override {}
        void maxSelectionSizeChanged(model::SelectionBag&, std::int64_t) override {}
    };
    auto counter = std::make_shared<Counter>(announced);
    // Added only now, so that announcements of the first select all are not counted; the second
    // finds nothing to change and must stay silent.
    model->selectionBag()->listeners().add(counter);
    model->selectAll();
    EXPECT_EQ(announced, 0);
}

TEST_F(AbstractGroupedItemsModelTest, SortOptionPersistsAndOrdersTheGroups)
{
    EXPECT_EQ(model->sortOption(), AppCommonSortOption::sizeDescending) << "nothing stored yet";
    EXPECT_EQ(shownGroups(), (std::vector<GroupItem*>{alpha.get(), beta.get(), gamma.get()}));
    // The section dividers follow the sort option: by size here, and none once the groups are
    // ordered by name.
    EXPECT_EQ(groupsProxy().divider, model::SectionsDividerKind::size);

    model->setSortOption(AppCommonSortOption::nameDescending);
    // The option is saved as a number, so renumbering it would give settings already stored
    // another meaning.
    EXPECT_EQ(defaults->objectForKey("TestGroupsModel"), foundation::StoredValue(std::int64_t{3}));
    EXPECT_EQ(shownGroups(), (std::vector<GroupItem*>{gamma.get(), beta.get(), alpha.get()}));
    EXPECT_EQ(groupsProxy().divider, model::SectionsDividerKind::none);

    // A new model reads the stored option.
    TestGroupsModel again(world.factory);
    EXPECT_EQ(again.sortOption(), AppCommonSortOption::nameDescending);
    // 9 matches no sort option, so loading falls back to size descending, the same answer as for
    // an empty store.
    defaults->setObject("Other", foundation::StoredValue(std::int64_t{9}));
    EXPECT_EQ(model::loadAppCommonSortOption("Other"), AppCommonSortOption::sizeDescending);
}

TEST_F(AbstractGroupedItemsModelTest, ResetMakesANewMainBagAndClearsTheView)
{
    model->setFilteringString("alpha");
    model->setSelectionOption(SelectionFilterOption::selected);
    // Holding the old bag keeps its address in use, so the new one cannot compare equal by chance.
    const auto old = model->selectionBag();
    model->reset(false);
    EXPECT_NE(model->selectionBag(), old);
    EXPECT_EQ(model->filteringString(), "");
    EXPECT_EQ(model->selectionOption(), SelectionFilterOption::all);
    EXPECT_FALSE(model->modelInfo()->isScanning());
    EXPECT_FALSE(model->modelInfo()->isScanningEnable());
    EXPECT_EQ(model->element(), model::DisplayElement::photosessions) << "the model's own category";
}

// The two ways to remove differ in what they do to the files: alpha goes through the single call
// and its bag still holds 2, beta goes through the list call and its bag ends at 0.
TEST_F(AbstractGroupedItemsModelTest, RemovingGroups)
{
    auto file = *alpha->items().begin();
    file->setIsSelected(true);
    model->removeGroup(*alpha);
    EXPECT_EQ(model->groups().size(), 2u);
    EXPECT_EQ(groupsProxy().items.size(), 2u);
    EXPECT_TRUE(file->isSelected()) << "removeGroup leaves the group's bag alone";
    EXPECT_EQ(alpha->selectionBag()->totalCount(), 2u);

    (*beta->items().begin())->setIsSelected(true);
    model->removeGroups({beta});
    EXPECT_EQ(beta->selectionBag()->totalCount(), 0u) << "removeGroups takes the files out of the bags";
    EXPECT_EQ(model->groups().size(), 1u);

    model->removeAllGroups();
    EXPECT_TRUE(model->groups().empty());
    EXPECT_TRUE(groupsProxy().items.empty());
}

TEST_F(AbstractGroupedItemsModelTest, RemoveListsComeFromTheMainBag)
{
    EXPECT_EQ(model->updateRemoveList(1), nullptr) << "no list made yet";
    (*alpha->items().begin())->setIsSelected(true);
    auto list = model->makeRemoveList();
    ASSERT_NE(list, nullptr);
    auto& fake = static_cast<model::testing::FakeRemoveList&>(*list);
    // One of the 7 files is selected, and the list takes just that one.
    EXPECT_EQ(fake.items.size(), 1u);
    EXPECT_EQ(fake.bag, model->selectionBag());
    // Pointer equality: the update sets the view mode on the list made before and does not build
    // another.
    EXPECT_EQ(model->updateRemoveList(2), list);
    EXPECT_EQ(list->viewMode(), 2);
}

}  // namespace
}  // namespace tdl::categories
