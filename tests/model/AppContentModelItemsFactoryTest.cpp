/*
 * Checks how the items factory builds and wires selection bags, groups, list proxies, file items
 * and remove lists. ItemsWorld supplies the factory together with its change center and model
 * queue, and the fakes it hands out expose what each object was given, so a test casts a result to
 * its fake and reads the fields. Tracker ids come from one shared counter, which makes the order
 * of the factory calls part of what is tested.
 */
#include "model/items/AppContentModelItemsFactory.h"

#include "ItemsTestFakes.h"
#include "filetree/tree/FolderSystemItem.h"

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

TEST(AppContentModelItemsFactoryTest, EveryObjectGetsItsOwnTrackerInTheOrderItIsMade)
{
    ItemsWorld world;
    auto parent = world.factory->makeSelectionBag();  // id 1
    // The group takes its tracker before its bag and proxy are made, so one call uses three ids in
    // a row, here 2, 3 and 4. A factory call added above would shift the numbers expected below.
    auto group = std::static_pointer_cast<FakeGroup>(
        world.factory->makeGroupItem(parent, DisplayElement::duplicateFiles, true));  // group, bag, proxy
    auto proxy = std::static_pointer_cast<FakeListProxy>(group->proxy);

    EXPECT_EQ(parent->tracker().id().value, 1);
    EXPECT_EQ(group->tracker.id().value, 2);
    EXPECT_EQ(group->bag->tracker().id().value, 3);
    EXPECT_EQ(proxy->tracker.id().value, 4);
    EXPECT_EQ(group->bag->superBag(), parent);
    EXPECT_EQ(proxy->kind, "plain");
    EXPECT_TRUE(proxy->ignoreOption);

    // The folder exists only in memory. Files get it as a raw parent pointer, so the local shared
    // pointer has to outlive them.
    auto root = FolderSystemItem::create("/nowhere", nullptr, false, 0, false, 1, false, 0);
    auto item = world.factory->makeFileItem(FileSystemItem::create("a.jpg", root.get(), true, 1, 1, false, 1), group);
    EXPECT_EQ(item->id().value, 5);
    EXPECT_EQ(item->getGroup(), group);
    EXPECT_EQ(world.center->contentProvider(item->id()), item);  // registered as provider
    EXPECT_EQ(world.factory->treeChangeCenter()->observedItemCount(), 1u);

    auto info = std::static_pointer_cast<FakeModelInfo>(world.factory->makeModelInfoItem(DisplayElement::screenshots));
    EXPECT_EQ(info->tracker.id().value, 6);
    EXPECT_EQ(info->element(), DisplayElement::screenshots);

    auto list = std::static_pointer_cast<FakeRemoveList>(world.factory->makeRemoveList({item}, group->bag));
    EXPECT_EQ(list->trackerId, 7);
    EXPECT_EQ(list->queue, world.modelQueue);  // the model queue notifies the remove list
    EXPECT_EQ(list->items.size(), 1u);

    auto files = std::static_pointer_cast<FakeGroup>(world.factory->makeFileListGroupItem(parent));
    EXPECT_EQ(files->tracker.id().value, 8);
    EXPECT_EQ(std::static_pointer_cast<FakeListProxy>(files->proxy)->kind, "files");
    EXPECT_FALSE(std::static_pointer_cast<FakeListProxy>(files->proxy)->ignoreOption);

    auto same = std::static_pointer_cast<FakeGroup>(world.factory->makeSameNamesGroupItem(parent, true, false));
    EXPECT_TRUE(same->sameNames);
    EXPECT_EQ(std::static_pointer_cast<FakeListProxy>(same->proxy)->kind, "sameNames");
    EXPECT_EQ(same->bag->superBag(), parent);
    EXPECT_EQ(std::static_pointer_cast<FakeListProxy>(world.factory->makeDuplicatesGroupsProxy())->kind,
              "duplicatesGroups");
    // With the same-names group at id n, its bag has n + 1, its proxy n + 2 and the duplicates
    // proxy made just above n + 3, so this proxy must get n + 4.
    EXPECT_EQ(std::static_pointer_cast<FakeListProxy>(world.factory->makeSameNamesGroupsProxy())->tracker.id().value,
              same->tracker.id().value + 4);
}

TEST(AppContentModelItemsFactoryTest, GroupKindsFollowTheCategory)
{
    ItemsWorld world;
    auto parent = world.factory->makeSelectionBag();
    // Photo sessions are the one element dated by first creation and named by date. The other
    // elements share last modification and file name.
    for (DisplayElement element : allDisplayElements) {
        auto group = std::static_pointer_cast<FakeGroup>(world.factory->makeGroupItem(parent, element, false));
        const bool photos = element == DisplayElement::photosessions;
        EXPECT_EQ(group->dateType, photos ? GroupDateType::firstCreation : GroupDateType::lastModification);
        EXPECT_EQ(group->nameType, photos ? GroupNameType::date : GroupNameType::fileName);
    }
    auto files = std::static_pointer_cast<FakeGroup>(world.factory->makeFileListGroupItem(parent));
    EXPECT_EQ(files->dateType, GroupDateType::lastModification);
    EXPECT_EQ(files->nameType, GroupNameType::fileName);
}

TEST(AppContentModelItemsFactoryTest, VisibleBagHoldsWhatTheProxyShowsAndLeavesTheParentAlone)
{
    ItemsWorld world;
    auto group = world.makeGroup();
    auto root = FolderSystemItem::create("/nowhere", nullptr, false, 0, false, 1, false, 0);
    std::vector<std::shared_ptr<FileItem>> items;
    for (const char* name : {"apple", "apricot", "banana"}) {
        items.push_back(
            world.factory->makeFileItem(FileSystemItem::create(name, root.get(), true, 10, 1, false, 10), group));
        group->add(items.back());
    }
    // One selected item passes the filter below and one does not, so the two bags must give
    // different counts: apple contains "ap", banana does not.
    items[0]->select();
    items[2]->select();
    auto& proxy = static_cast<FakeListProxy&>(*group->proxy);

    proxy.setFilteringString("ap");
    auto visible = world.factory->makeVisibleSelectionBag(proxy, *group->bag);
    EXPECT_EQ(visible->totalCount(), 2u);
    EXPECT_EQ(visible->selectedCount(), 1u);
    // No super bag is set, so the visible bag is not chained to the group's bag or its parent.
    EXPECT_EQ(visible->superBag(), nullptr);

    proxy.setFilteringString("cherry");
    auto empty = world.factory->makeVisibleSelectionBag(proxy, *group->bag);
    EXPECT_EQ(empty->totalCount(), 0u);
    EXPECT_EQ(group->bag->totalCount(), 3u);
    EXPECT_EQ(group->bag->selectedCount(), 2u);
}

TEST(AppContentModelItemsFactoryTest, PhotoItemWithoutMetadataFallsBackToTheFileCreationDate)
{
    ItemsWorld world;
    auto root = FolderSystemItem::create("/nowhere", nullptr, false, 0, false, 1, false, 0);
    // The null second argument is the absent metadata. The item then takes its date from the file,
    // here the default time point.
    auto item = world.factory->makeFileItemUsingCreationDate(
        FileSystemItem::create("p.jpg", root.get(), true, 1, 1, false, 1), nullptr);
    EXPECT_TRUE(item->useCreationDate());
    EXPECT_EQ(item->creationDate(), std::chrono::system_clock::time_point{});
}

}  // namespace
}  // namespace tdl::model
