/*
 * Checks how a group of files derives its figures from its members and whom it tells when they
 * change. The shared world makes groups and files; a file is created for a group but counts only
 * once it is added. Changes to members reach a recording listener, at once or after the block when
 * removals are batched, while display observers hear only after the change center is flushed and
 * the main queue has run. Tests therefore clear the recorded calls, or drain the queue, before the
 * step they measure. The rest covers filtering by name and selection, sort orders and the
 * visibility of a filtered file pane.
 */
#include "categories/groups/GroupItem.h"

#include "GroupsTestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace tdl::categories {
namespace {

using model::AppCommonSortOption;
using model::FileType;
using model::SelectionFilterOption;
using testing::GroupsWorld;
using testing::secondsSinceEpoch;

// Records what groups tell their listener.
struct RecordingListener final : GroupChangeListener {
    // The group pointers are kept only to compare identity and do not keep a group alive.
    std::vector<std::pair<GroupItem*, GroupChangeType>> calls;
    void groupDidChange(GroupItem& group, GroupChangeType change) override { calls.emplace_back(&group, change); }
    void autoselectGroup(const std::shared_ptr<GroupItem>&) override {}
    // Adds up the calls of one kind for every group that shares this listener; each comparison
    // counts as 0 or 1.
    int count(GroupChangeType change) const
    {
        int n = 0;
        for (const auto& call : calls)
            n += call.second == change;
        return n;
    }
};

struct GroupItemTest : ::testing::Test {
    GroupsWorld world;
    // The listener is not attached by the fixture. A test that needs it calls setChangeListener on
    // its groups.
    std::shared_ptr<RecordingListener> listener = std::make_shared<RecordingListener>();
};

TEST_F(GroupItemTest, AnEmptyGroupHasNeutralFigures)
{
    auto group = world.group();
    EXPECT_EQ(group->fileType(), FileType::none);
    // With no member to take a name or path from, both the sort name and the relevant item's URL
    // fall back to "/".
    EXPECT_EQ(group->sortName(), "/");
    EXPECT_EQ(group->totalSize(), 0);
    EXPECT_EQ(group->date(), secondsSinceEpoch(0));
    const auto content = group->providedContent();
    EXPECT_EQ(content.theMostRelevantItemUrl, "/");
    EXPECT_EQ(content.totalDuplicatesCount, 0u);
    EXPECT_EQ(content.fileType, FileType::none);
    // Registered as the provider of its own id.
    EXPECT_EQ(group->tracker().contentProvider<GroupItem>(), group);
    const auto older = world.group();
    const auto newer = world.group();
    // Only the step between two neighbours is checked, because the absolute number depends on how
    // many groups were made before.
    EXPECT_EQ(newer->number(), older->number() + 1);
}

TEST_F(GroupItemTest, TotalsNamesDatesAndKindFollowTheMembers)
{
    auto group = world.group();
    group->setChangeListener(listener);
    auto photo = world.file(group, "Photo.jpg", 100, 1'600'000'000);
    auto copy = world.file(group, "photo.JPG", 100, 1'700'000'000, "sub");
    auto archive = world.file(group, "photo.zip", 50, 1'500'000'000, "other");
    group->addItem(photo);
    group->addItems({copy, archive});
    // Three files came in through two calls, so notices count calls and not files.
    EXPECT_EQ(listener->count(GroupChangeType::itemAdded), 2);

    EXPECT_EQ(group->count(), 3u);
    // 100 + 100 + 50 = 250, a plain sum over the members, with copies counted in full.
    EXPECT_EQ(group->totalSize(), 250);
    EXPECT_EQ(group->date(), secondsSinceEpoch(1'700'000'000)) << "the latest modification";
    EXPECT_EQ(group->fileType(), FileType::image) << "the first member's kind";
    EXPECT_EQ(group->sortName(), "Photo.jpg");
    EXPECT_EQ(group->nameCount("photo.jpg"), 2u) << "names differing in case count twice";
    EXPECT_EQ(group->selectionBag()->totalCount(), 3u);
    EXPECT_EQ(photo->selectionBag(), group->selectionBag());
    // Adding a member has to reach three places together: the group's own figures, its selection
    // bag and the list shown in its pane.
    EXPECT_EQ(GroupsWorld::proxyOf(*group).items.size(), 3u);

    const auto content = group->providedContent();
    EXPECT_EQ(content.totalDuplicatesCount, 3u);
    EXPECT_EQ(content.theMostRelevantItemUrl, photo->calculatedPath());
    EXPECT_EQ(content.totalSize, 250);
    EXPECT_EQ(content.date, secondsSinceEpoch(1'700'000'000));
    // Selection is not part of membership, yet the provided content must follow it without any
    // file being added or removed.
    photo->setIsSelected(true);
    EXPECT_EQ(group->providedContent().selectedDuplicatesCount, 1u);

    // The first member leaves: the next oldest names the group; the shared
    // name stays searchable through the other spelling.
    photo->setIsSelected(false);
    // The total falls from 250 to 150. "Photo.jpg" and "photo.JPG" share one count for the name,
    // which goes from 2 to 1; dropping the name altogether would make the remaining file
    // impossible to find.
    group->removeItem(*photo);
    EXPECT_EQ(listener->count(GroupChangeType::itemRemoved), 1);
    EXPECT_EQ(group->totalSize(), 150);
    EXPECT_EQ(group->sortName(), "photo.JPG");
    EXPECT_EQ(group->nameCount("photo.jpg"), 1u);
    // Only "photo.JPG" can match here, since "photo.zip" does not contain "photo.j".
    EXPECT_TRUE(group->match("photo.j", std::nullopt));
    EXPECT_EQ(group->selectionBag()->totalCount(), 2u);
    // Removing a file that is no member changes nothing.
    group->removeItem(*photo);
    // The total must not be reduced a second time, and the listener hears nothing, so its count
    // stays at 1.
    EXPECT_EQ(group->totalSize(), 150);
    EXPECT_EQ(listener->count(GroupChangeType::itemRemoved), 1);
}

TEST_F(GroupItemTest, APhotoSessionIsDatedByItsEarliestCreation)
{
    auto session = world.group(model::DisplayElement::photosessions);
    EXPECT_EQ(session->dateType(), model::GroupDateType::firstCreation);
    EXPECT_EQ(session->groupNameType(), model::GroupNameType::date);
    auto a = world.file(session, "a.jpg");
    auto b = world.file(session, "b.jpg");
    session->addItems({a, b});
    // A session takes the earliest creation date of its members, unlike the group in the test
    // above, which takes the latest modification.
    EXPECT_EQ(session->date(), std::min(a->creationDate(), b->creationDate()));
}

TEST_F(GroupItemTest, AnEmptyArrayIsStillOneAddition)
{
    auto group = world.group();
    group->setChangeListener(listener);
    // The call itself is what is told: a listener or pane must be ready for an addition that
    // brings no file.
    group->addItems({});
    EXPECT_EQ(listener->count(GroupChangeType::itemAdded), 1);
    EXPECT_EQ(GroupsWorld::proxyOf(*group).addBatches, 1);
}

TEST_F(GroupItemTest, ABatchOfRemovalsIsToldOncePerGroupAfterTheBlock)
{
    auto first = world.group();
    auto second = world.group();
    first->setChangeListener(listener);
    second->setChangeListener(listener);
    std::vector<std::shared_ptr<model::FileItem>> firstFiles;
    for (const char* name : {"a1", "a2", "a3", "a4"})
        firstFiles.push_back(world.file(first, name));
    first->addItems(firstFiles);
    auto other = world.file(second, "b1");
    second->addItems({other, world.file(second, "b2")});
    // Drops the notices from the additions, so that the exact number of calls can be checked
    // below.
    listener->calls.clear();

    const auto& tree = world.factory->treeChangeCenter();
    GroupItem::performBatchRemoval([&] {
        EXPECT_TRUE(GroupItem::isBatchRemovalRunning());
        // These removals start from the tree, as when files disappear from disk, and reach the
        // group through the change center.
        for (int i = 0; i < 3; ++i)
            tree->removeItem(firstFiles[i]->content());
        tree->removeItem(other->content());
        // A batch started inside joins this one.
        GroupItem::performBatchRemoval([&] { first->removeItem(*firstFiles[3]); });
        // Checked after the inner batch has ended, so this also shows that ending an inner batch
        // does not release the notices of the outer one.
        EXPECT_TRUE(listener->calls.empty()) << "nothing is told during the block";
    });
    EXPECT_FALSE(GroupItem::isBatchRemovalRunning());
    // Four removals from the first group and one from the second give two calls, in the order in
    // which the groups first lost a file.
    ASSERT_EQ(listener->calls.size(), 2u);
    EXPECT_EQ(listener->calls[0], std::make_pair(first.get(), GroupChangeType::itemRemoved));
    EXPECT_EQ(listener->calls[1], std::make_pair(second.get(), GroupChangeType::itemRemoved));
    // The group is empty but still gets its notice.
    EXPECT_EQ(first->count(), 0u);
    EXPECT_EQ(second->count(), 1u);

    // Outside a batch every removal is told at once.
    listener->calls.clear();
    // The pointer is copied, not referenced, because the removal takes the member out of the
    // collection the iterator looks into.
    auto last = *second->items().begin();
    tree->removeItem(last->content());
    EXPECT_EQ(listener->count(GroupChangeType::itemRemoved), 1);
}

// Counts what the change center delivers to one display item.
struct CountingObserver final : model::DisplayContentObserver {
    // Tests set this back to zero after the set-up has been delivered, so that it counts one step
    // only.
    int told = 0;
    void contentDidChange(model::AppContentModelChangeCenter::Id, const std::any&) override { ++told; }
};

// After a batch removal the set's "one left unticked" flag is right, and the
// members that stay hear of it once, only when it differs from before: not
// at each file the bag deselects on the way.
TEST_F(GroupItemTest, ABatchRemovalSettlesTheOneLeftUntickedFlagOnce)
{
    // Here ticked has one entry per file, removed holds indexes into it, and the flags say whether
    // exactly one file is unticked before and after the removal.
    struct Case {
        const char* name;
        std::vector<bool> ticked;
        std::vector<int> removed;
        bool flagBefore;
        bool flagAfter;
    };
    // In the first row, files 0 and 1 go from {T, T, T, F}, which leaves {T, F}: one unticked, as
    // before. Unticking file 0 on the way gives {F, T, T, F} with two unticked, so a notice sent
    // at that moment would report a change that does not last. In the second row, {T, T, F, F}
    // loses file 2 and becomes {T, T, F}, so the flag really turns on.
    const Case cases[] = {
        {"two of three ticked copies go", {true, true, true, false}, {0, 1}, true, true},
        {"an unticked file of four goes", {true, true, false, false}, {2}, false, true},
        {"one of a series ticked whole goes", {true, true, true}, {0}, false, false},
        {"one of two ticked goes, two unticked stay", {true, true, false, false}, {0}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto group = world.group();
        std::vector<std::shared_ptr<model::FileItem>> files;
        for (std::size_t i = 0; i < c.ticked.size(); ++i)
            files.push_back(world.file(group, std::string(c.name) + std::to_string(i)));
        group->addItems(files);
        for (std::size_t i = 0; i < c.ticked.size(); ++i)
            files[i]->setIsSelected(c.ticked[i]);
        // Checks the starting point first, so a wrong row in the table is not mistaken for a fault
        // of the removal.
        ASSERT_EQ(group->selectionBag()->hasLastNotSelectedItem(), c.flagBefore);
        std::vector<std::shared_ptr<CountingObserver>> staying;
        for (std::size_t i = 0; i < files.size(); ++i) {
            // Only files that stay are observed; a removed file has no reason to show the flag.
            if (std::find(c.removed.begin(), c.removed.end(), static_cast<int>(i)) != c.removed.end())
                continue;
            staying.push_back(std::make_shared<CountingObserver>());
            files[i]->tracker().addContentObserver(staying.back());
        }
        // Adding and ticking have left notices waiting. They must be delivered before the counters
        // are set to zero, or they would be counted as coming from the removal.
        world.center->flushChangedContent();
        world.mainQueue->runUntilIdle();
        for (const auto& observer : staying)
            observer->told = 0;

        const auto& tree = world.factory->treeChangeCenter();
        // The selection batch is the outer one, so it is still open when the removal batch ends
        // and settles its groups.
        model::SelectionBag::performBatchUpdate([&] {
            GroupItem::performBatchRemoval([&] {
                for (int index : c.removed)
                    tree->removeItem(files[index]->content());
            });
        });
        EXPECT_EQ(group->selectionBag()->hasLastNotSelectedItem(), c.flagAfter);
        // Observers are told in two steps, the flush and then the main queue, so checking before
        // both have run would read zero in each case.
        world.center->flushChangedContent();
        world.mainQueue->runUntilIdle();
        // Of the four rows only the second changes the flag, so only there do the staying files
        // hear one notice; in the others they hear none.
        for (const auto& observer : staying)
            EXPECT_EQ(observer->told, c.flagBefore != c.flagAfter ? 1 : 0);
    }
}

TEST_F(GroupItemTest, FilterTestLooksAtNamesAndSelection)
{
    auto group = world.group();
    auto item = world.file(group, "Holiday Report.PDF");
    group->addItem(item);
    // Empty text matches any name, so the selection option alone decides here.
    EXPECT_FALSE(group->match("", SelectionFilterOption::selected)) << "nothing selected";
    EXPECT_TRUE(group->match("", std::nullopt));
    EXPECT_TRUE(group->match("", SelectionFilterOption::all));
    // The text may match anywhere in the name and in any letter case: "report.p" is found inside
    // "Holiday Report.PDF".
    EXPECT_TRUE(group->match("report.p", SelectionFilterOption::all));
    EXPECT_FALSE(group->match("summary", SelectionFilterOption::all));
    item->setIsSelected(true);
    EXPECT_TRUE(group->match("holiday", SelectionFilterOption::selected));

    // Beyond ASCII the text service folds case.
    auto accented = world.group();
    // A hex escape in a string literal runs on as long as hex digits follow. T, the dot and t end
    // it, but a letter from a to f right after an escape would be taken into it.
    accented->addItem(world.file(accented, "\xC3\x89T\xC3\x89.txt"));  // "ÉTÉ.txt"
    EXPECT_TRUE(accented->match("\xC3\xA9t\xC3\xA9", std::nullopt));   // "été"
}

TEST_F(GroupItemTest, SortOrders)
{
    // The name also serves as the folder, which keeps the files on separate paths. Each group has
    // one file, so its size, date and name are those of the group.
    auto make = [&](const char* name, std::int64_t size, std::int64_t mtime) {
        auto group = world.group();
        group->addItem(world.file(group, name, size, mtime, name));
        return group;
    };
    auto apple = make("apple", 100, 1'000);
    auto banana = make("Banana", 100, 3'000);
    auto cherry = make("cherry", 500, 2'000);
    // The result less means that a is listed before b. On equal size (apple and Banana, both 100)
    // the names decide in ascending order, for both size directions. The apple and Banana rows
    // depend on letter case being ignored: by raw bytes 'B' (66) comes before 'a' (97), which
    // would turn them round.
    struct Case {
        AppCommonSortOption option;
        GroupItem* a;
        GroupItem* b;
        std::weak_ordering order;
    };
    const Case cases[] = {
        {AppCommonSortOption::sizeDescending, cherry.get(), apple.get(), std::weak_ordering::less},
        {AppCommonSortOption::sizeDescending, apple.get(), banana.get(), std::weak_ordering::less},  // tie: by name
        {AppCommonSortOption::sizeAscending, banana.get(), apple.get(), std::weak_ordering::greater},
        {AppCommonSortOption::sizeAscending, apple.get(), cherry.get(), std::weak_ordering::less},
        {AppCommonSortOption::nameAscending, banana.get(), cherry.get(), std::weak_ordering::less},  // case ignored
        {AppCommonSortOption::kind, apple.get(), banana.get(), std::weak_ordering::less},
        {AppCommonSortOption::nameDescending, apple.get(), banana.get(), std::weak_ordering::greater},
        {AppCommonSortOption::dateDescending, banana.get(), cherry.get(), std::weak_ordering::less},
        {AppCommonSortOption::dateAscending, apple.get(), cherry.get(), std::weak_ordering::less},
        {AppCommonSortOption::dateAscending, apple.get(), apple.get(), std::weak_ordering::equivalent},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GroupItem::comparator(c.option)(*c.a, *c.b), c.order) << static_cast<int>(c.option);

    // A date-named group (as a photo session is) sorts by date under the name orders.
    auto dateNamed = [&](const char* name, std::int64_t mtime) {
        // Built by hand because the naming by date has to be combined with a last-modification
        // date, where the world's photo session uses the earliest creation.
        auto group = GroupItem::create(world.center->makeTracker(), world.factory->makeSelectionBag(),
                                       world.factory->makeDisplayListModelProxy(false),
                                       model::GroupDateType::lastModification, model::GroupNameType::date, world.text);
        group->addItem(world.file(group, name, 1, mtime, name));
        return group;
    };
    // Names and dates are set against each other: "zzz" is the older one, so it can come first
    // under the ascending name order only if the date is used.
    auto early = dateNamed("zzz", 1'000);
    auto late = dateNamed("aaa", 9'000);
    EXPECT_EQ(early->compare(*late, AppCommonSortOption::nameAscending), std::weak_ordering::less);
    EXPECT_EQ(early->compare(*late, AppCommonSortOption::nameDescending), std::weak_ordering::greater);

    // Sort keys are rebuilt after a change.
    apple->addItem(world.file(apple, "more", 1000, 0, "more"));
    // The apple group now totals 100 + 1000 = 1100 against 500 for cherry, so their order is the
    // reverse of the first row above. The earlier comparisons had already used the old total.
    EXPECT_EQ(apple->compare(*cherry, AppCommonSortOption::sizeDescending), std::weak_ordering::less);
}

TEST_F(GroupItemTest, SelectedFilesViewReportsVisibilityChanges)
{
    // A file pane that hides unselected files.
    auto group = world.group();
    group->setChangeListener(listener);
    auto a = world.file(group, "a");
    auto b = world.file(group, "b");
    group->addItems({a, b});
    auto& proxy = GroupsWorld::proxyOf(*group);
    proxy.setSelectionOption(SelectionFilterOption::selected);
    // The pane shows selected files only and nothing is ticked yet, so it starts out empty.
    EXPECT_EQ(proxy.visibleCount(), 0u);
    listener->calls.clear();

    // The visible count goes 0, 1, 2, 1, 0 over the four steps. Only the first and the last cross
    // between empty and not empty, so only these two are told.
    a->setIsSelected(true);  // the pane stops being empty
    EXPECT_EQ(listener->count(GroupChangeType::changedFilterVisibility), 1);
    b->setIsSelected(true);  // still not empty
    EXPECT_EQ(listener->count(GroupChangeType::changedFilterVisibility), 1);
    a->setIsSelected(false);
    b->setIsSelected(false);  // empty again
    EXPECT_EQ(listener->count(GroupChangeType::changedFilterVisibility), 2);

    // A pane that ignores the option: told whenever nothing is selected.
    auto ignoring = std::static_pointer_cast<GroupItem>(
        world.factory->makeGroupItem(world.factory->makeSelectionBag(), model::DisplayElement::duplicateFiles, true));
    // The same listener serves both groups, so the calls are cleared again below before this group
    // is measured.
    ignoring->setChangeListener(listener);
    auto c = world.file(ignoring, "c");
    ignoring->addItem(c);
    GroupsWorld::proxyOf(*ignoring).setSelectionOption(SelectionFilterOption::selected);
    listener->calls.clear();
    // This pane shows its file whether ticked or not, so ticking tells nothing; unticking the only
    // ticked file leaves no selection and gives one notice.
    c->setIsSelected(true);
    EXPECT_EQ(listener->count(GroupChangeType::changedFilterVisibility), 0);
    c->setIsSelected(false);
    EXPECT_EQ(listener->count(GroupChangeType::changedFilterVisibility), 1);
}

}  // namespace
}  // namespace tdl::categories
