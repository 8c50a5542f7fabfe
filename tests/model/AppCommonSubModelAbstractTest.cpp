/*
 * Exercises the base sub model together with fake groups, list proxy, remove list and model info
 * from ItemsWorld. The model passes its sort option, search text and selection filter on to the
 * proxy, the proxy reports which items are shown, and the model builds the visible selection bag
 * from that. The tests change one end of this chain and look at the other, with settings kept in a
 * memory store that is fresh for each test.
 */
#include "model/app/AppCommonSubModelAbstract.h"

#include "ItemsTestFakes.h"
#include "filetree/tree/FolderSystemItem.h"
#include "foundation/MemorySettingsStore.h"

#include <gtest/gtest.h>

namespace tdl::model {
namespace {

using filetree::FileSystemItem;
using filetree::FolderSystemItem;
using testing::FakeGroup;
using testing::FakeListProxy;
using testing::FakeModelInfo;
using testing::FakeRemoveList;
using testing::ItemsWorld;

// The store is installed as the standard one before a test body builds its model, because the
// model loads its sort option from there when it is constructed. Items hang below root, which the
// fixture keeps alive for the whole test.
struct AppCommonSubModelAbstractTest : ::testing::Test {
    std::shared_ptr<foundation::MemorySettingsStore> defaults = std::make_shared<foundation::MemorySettingsStore>();
    ItemsWorld world;
    filetree::FolderSystemItemPtr root = FolderSystemItem::create("/nowhere", nullptr, false, 0, false, 1, false, 0);

    void SetUp() override { foundation::SettingsStore::setStandard(defaults); }
    void TearDown() override
    {
        // Puts an empty store in place, so keys written by this test do not reach the next one.
        foundation::SettingsStore::setStandard(std::make_shared<foundation::MemorySettingsStore>());
    }

    // The casts to the fakes are unchecked. They hold because the models here are built with
    // world.factory, so a model built with another factory must not be passed in.
    FakeGroup& group(AppCommonSubModelAbstract& model) { return static_cast<FakeGroup&>(*model.mainGroup()); }
    FakeListProxy& proxy(AppCommonSubModelAbstract& model) { return static_cast<FakeListProxy&>(*model.listProxy()); }
    // Makes an item below root and puts it in the model's main group. Apart from name and size all
    // items get the same values, which is why their dates compare equal.
    std::shared_ptr<FileItem> add(AppCommonSubModelAbstract& model, const char* name, std::int64_t size = 10)
    {
        auto item = world.factory->makeFileItem(FileSystemItem::create(name, root.get(), true, size, 1, false, size),
                                                model.mainGroup());
        group(model).add(item);
        return item;
    }
};

TEST_F(AppCommonSubModelAbstractTest, SortOptionIsReadAndStoredUnderTheModelsKeyOnly)
{
    // Has to be stored before the model exists: 3 is nameDescending and is read during
    // construction. Sorting by name has no sections, hence the divider none.
    defaults->setObject("BiggestModel", std::int64_t{3});
    AppCommonSubModelAbstract model(world.factory, nullptr, "BiggestModel");
    EXPECT_EQ(model.sortOption(), AppCommonSortOption::nameDescending);
    EXPECT_EQ(proxy(model).divider, SectionsDividerKind::none);

    // Setting the option does two things at once: it writes the number, 6 for kind, under the
    // model's key and gives the proxy the matching divider. No other key may appear in the store.
    model.setSortOption(AppCommonSortOption::kind);
    EXPECT_EQ(defaults->allKeys(), std::vector<std::string>{"BiggestModel"});
    EXPECT_EQ(defaults->objectForKey("BiggestModel"), foundation::StoredValue(std::int64_t{6}));
    EXPECT_EQ(proxy(model).divider, SectionsDividerKind::kind);

    model.setSortOption(AppCommonSortOption::dateAscending);
    EXPECT_EQ(proxy(model).divider, SectionsDividerKind::date);
    // The proxy sorts with the file items' order of the option: equal dates, so path A to Z.
    auto b = add(model, "b", 1);
    auto a = add(model, "a", 99);
    EXPECT_EQ(proxy(model).comparator(*a, *b), std::weak_ordering::less);
}

TEST_F(AppCommonSubModelAbstractTest, StartsWithItsMainGroupWiredAndTheBaseDefaults)
{
    // Without a key argument the model uses the downloads defaults. Nothing is stored under
    // DownloadsModel, so the option falls back to sizeDescending and the proxy divides by size.
    AppCommonSubModelAbstract model(world.factory, nullptr);
    EXPECT_EQ(model.element(), DisplayElement::downloads);
    EXPECT_EQ(model.sortOptionKey(), "DownloadsModel");
    EXPECT_EQ(model.sortOption(), AppCommonSortOption::sizeDescending);
    EXPECT_EQ(model.selectionOption(), SelectionFilterOption::all);
    EXPECT_EQ(model.filteringString(), "");
    EXPECT_EQ(proxy(model).kind, "files");
    EXPECT_EQ(proxy(model).divider, SectionsDividerKind::size);
    EXPECT_NE(model.selectionBag()->superBag(), nullptr);
    EXPECT_EQ(model.displayStructure(), proxy(model).structure);

    // The proxy follows the bag, the model follows the proxy.
    auto item = add(model, "x");
    // The count is taken after the item was added, since adding may already have told the proxy
    // something. Only the growth caused by select() matters.
    const int before = proxy(model).selectionChanges;
    item->select();
    EXPECT_GT(proxy(model).selectionChanges, before);
    // The visible bag is made when the proxy reports its items, so this call has to come before
    // the bag is looked at.
    proxy(model).itemsChanged();
    ASSERT_NE(model.selectionBag()->visibleBag(), nullptr);
    EXPECT_EQ(model.selectionBag()->visibleBag()->selectedCount(), 1u);
}

TEST_F(AppCommonSubModelAbstractTest, SelectAllWithASearchTextSelectsOnlyTheShownFiles)
{
    AppCommonSubModelAbstract model(world.factory, nullptr);
    auto report = add(model, "Report.txt");
    auto photo = add(model, "photo.jpg");

    model.setFilteringString("REPORT");
    EXPECT_EQ(proxy(model).filter, "report");  // the proxy gets lower-cased text
    EXPECT_EQ(model.selectionBag()->visibleBag()->totalCount(), 1u);
    // Selecting all works on the visible bag, which holds just Report.txt while the filter is set.
    // The hidden photo must stay unselected, also after the filter is cleared.
    model.selectAll();
    EXPECT_TRUE(report->isSelected());
    EXPECT_FALSE(photo->isSelected());

    model.setFilteringString("");
    EXPECT_FALSE(photo->isSelected());
    photo->select();
    model.setFilteringString("photo");
    // The counterpart: with photo shown, deselecting all clears the photo, while the hidden report
    // keeps its selection.
    model.deselectAll();
    EXPECT_FALSE(photo->isSelected());
    EXPECT_TRUE(report->isSelected());

    model.setFilteringString("");
    // Only the report is still selected, so filtering by selected files leaves a visible total of
    // 1.
    model.setSelectionOption(SelectionFilterOption::selected);
    EXPECT_EQ(proxy(model).option, SelectionFilterOption::selected);
    EXPECT_EQ(model.selectionBag()->visibleBag()->totalCount(), 1u);
}

TEST_F(AppCommonSubModelAbstractTest, RemoveListIsKeptAndUpdateBeforeAnyAnswersNothing)
{
    AppCommonSubModelAbstract model(world.factory, nullptr);
    // Updating does not create a list: both calls answer null until makeRemoveList() has run.
    // After that the update returns the same list, with the number given stored as its view mode.
    EXPECT_EQ(model.updateRemoveList(2), nullptr);
    EXPECT_EQ(model.removeList(), nullptr);

    auto item = add(model, "a");
    item->select();
    auto list = std::static_pointer_cast<FakeRemoveList>(model.makeRemoveList());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->items.size(), 1u);
    EXPECT_EQ(list->bag, model.selectionBag());
    EXPECT_EQ(model.updateRemoveList(2), list);
    EXPECT_EQ(list->viewMode(), 2);
}

TEST_F(AppCommonSubModelAbstractTest, ResetEmptiesTheListAndTheModelInfo)
{
    // Selection, search text and filter option are all moved away from their defaults first, so
    // the checks after reset() can tell a real reset from a value that had not changed.
    AppCommonSubModelAbstract model(world.factory, nullptr);
    add(model, "a")->select();
    model.setFilteringString("a");
    model.setSelectionOption(SelectionFilterOption::selected);
    const auto oldGroup = model.mainGroup();

    model.reset(false);
    auto info = std::static_pointer_cast<FakeModelInfo>(model.modelInfo());
    EXPECT_FALSE(info->isScanningEnable());
    EXPECT_FALSE(info->isScanning());
    EXPECT_EQ(info->size(), 0);
    EXPECT_NE(model.mainGroup(), oldGroup);
    EXPECT_EQ(model.selectionBag()->totalCount(), 0u);
    EXPECT_EQ(model.filteringString(), "");
    EXPECT_EQ(model.selectionOption(), SelectionFilterOption::all);
    EXPECT_EQ(proxy(model).divider, SectionsDividerKind::size);

    // The model info now follows the new main bag's largest size.
    add(model, "b", 77);
    // The recalculation makes the new bag pass its largest size on. The info object was fetched
    // right after the reset and moves from 0 to 77, so it is wired to the new bag and not to the
    // old one.
    model.selectionBag()->recalculateMaxSelectionSize();
    EXPECT_EQ(info->size(), 77);
}

}  // namespace
}  // namespace tdl::model
