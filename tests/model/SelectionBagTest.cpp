/*
 * Exercises the tree of selection bags: a group bag passes its items and selections up to a main
 * bag, and each may have a visible bag that holds what a filter lets through. The fixture links
 * one group to one main bag and attaches a counting listener to both, so tests can check the state
 * as well as how often and when it is announced. Listeners are told directly, or at the end of a
 * batch, while content observers hear through the change center and need flush(). Further tests
 * cover the rule that keeps one item unselected, batches, threads, typed selections and the
 * lifetime of a bag.
 */
#include "model/selection/SelectionBag.h"

#include "foundation/ManualExecutor.h"
#include "model/selection/SelectionBagDisplayInfoImpl.h"

#include <gtest/gtest.h>

#include <any>
#include <thread>
#include <vector>

namespace tdl::model {
namespace {

// A file-like item that enters the bag tree at its own bag, as file items do.
class TestItem final : public SelectionBagItem, public std::enable_shared_from_this<TestItem> {
public:
    // The bag is held weakly, so an item does not keep its bag alive; once the bag is gone,
    // selecting does nothing.
    TestItem(std::int64_t size, std::weak_ptr<SelectionBag> bag) : m_size(size), m_bag(std::move(bag)) {}
    void select() override
    {
        if (auto bag = m_bag.lock())
            bag->select(shared_from_this());
    }
    void deselect() override
    {
        if (auto bag = m_bag.lock())
            bag->deselect(shared_from_this());
    }
    std::int64_t size() const override { return m_size; }

private:
    std::int64_t m_size;
    std::weak_ptr<SelectionBag> m_bag;
};

// A second item type, used to make a selection mixed. Its select() is empty, so a test has to put
// it into the selection through the bag.
class OtherItem final : public SelectionBagItem {
public:
    void select() override {}
    void deselect() override {}
    std::int64_t size() const override { return 1; }
};

// Counts announcements rather than state, except for the sizes, which are kept in order so that a
// test can check both the values and how many arrived.
class RecordingListener final : public SelectionBagListener {
public:
    void selectionChanged(SelectionBag&) override { ++changed; }
    void lastNotSelectedItemChanged(SelectionBag&) override { ++lastNotSelected; }
    void maxSelectionSizeChanged(SelectionBag&, std::int64_t size) override { maxSizes.push_back(size); }
    int changed = 0;
    int lastNotSelected = 0;
    std::vector<std::int64_t> maxSizes;
};

class ContentObserver final : public DisplayContentObserver {
public:
    void contentDidChange(AppContentModelChangeCenter::Id, const std::any& content) override
    {
        // The cast throws std::bad_any_cast if the content has another type, so a wrong payload
        // makes the test fail instead of being skipped.
        received.push_back(std::any_cast<SelectionBagDisplayContent>(content));
    }
    std::vector<SelectionBagDisplayContent> received;
};

// Both bags take trackers from one center, so a single flush() serves the whole tree.
struct SelectionBagTest : ::testing::Test {
    std::shared_ptr<foundation::ManualExecutor> mainQueue = std::make_shared<foundation::ManualExecutor>();
    std::shared_ptr<AppContentModelChangeCenter> center = std::make_shared<AppContentModelChangeCenter>(mainQueue);
    std::shared_ptr<SelectionBag> mainBag = SelectionBag::create(center->makeTracker());
    std::shared_ptr<SelectionBag> groupBag = SelectionBag::create(center->makeTracker());
    std::shared_ptr<RecordingListener> mainListener = std::make_shared<RecordingListener>();
    std::shared_ptr<RecordingListener> groupListener = std::make_shared<RecordingListener>();

    void SetUp() override
    {
        // Linked before any item is added; the tests rely on items added to the group becoming
        // known to the main bag too.
        groupBag->setSuperBag(mainBag);
        mainBag->listeners().add(mainListener);
        groupBag->listeners().add(groupListener);
    }
    // Registers the item with the given bag only. What the parent knows of it comes through the
    // link between the bags, which is what several tests check.
    std::shared_ptr<TestItem> addItem(std::int64_t size, const std::shared_ptr<SelectionBag>& bag)
    {
        auto item = std::make_shared<TestItem>(size, bag);
        bag->addItemForSelect(item);
        return item;
    }
    // Flushing collects the pending changes, and running the queue then delivers what was posted
    // to it. Without the second step nothing posted there would run.
    void flush()
    {
        center->flushChangedContent();
        mainQueue->runUntilIdle();
    }
};

TEST_F(SelectionBagTest, SelectionsInAGroupReachTheParentAndBothVisibleBags)
{
    auto a = addItem(100, groupBag);
    auto b = addItem(20, groupBag);
    auto groupVisible = SelectionBag::create(center->makeTracker());
    auto mainVisible = SelectionBag::create(center->makeTracker());
    groupBag->setVisibleBag(groupVisible);
    mainBag->setVisibleBag(mainVisible);
    // Only a is put into the visible bags; b stays out of them and plays the file hidden by a
    // filter.
    groupVisible->addItemForSelect(a);
    mainVisible->addItemForSelect(a);

    a->select();
    EXPECT_EQ(groupBag->selectedSize(), 100);
    EXPECT_EQ(mainBag->selectedSize(), 100);
    EXPECT_TRUE(groupVisible->contains(a));
    EXPECT_TRUE(mainVisible->contains(a));
    EXPECT_EQ(mainBag->totalCount(), 2u) << "the parent learned the group's items";

    // Selecting twice must not add the size twice: the totals stay at 100.
    a->select();  // again: no size changes anywhere
    EXPECT_EQ(groupBag->selectedSize(), 100);
    EXPECT_EQ(mainBag->selectedSize(), 100);

    // b is hidden by the filter: it still enters the visible bags' selection,
    // but the visible counts take only what those bags show.
    b->select();
    EXPECT_TRUE(groupVisible->contains(b));
    // 100 from a and 20 from b: the size of the whole selection includes the hidden item, unlike
    // the visible counts below.
    EXPECT_EQ(mainBag->selectedSize(), 120);
    EXPECT_EQ(mainBag->visibleSelectedCount(), 1u);
    EXPECT_EQ(mainBag->visibleTotalCount(), 1u);
    EXPECT_LE(groupBag->visibleSelectedCount(), groupBag->visibleTotalCount());

    b->deselect();
    a->deselect();
    EXPECT_EQ(groupBag->selectedSize(), 0);
    EXPECT_EQ(mainBag->selectedSize(), 0);
    EXPECT_FALSE(mainVisible->contains(a));
}

TEST_F(SelectionBagTest, ParentIsUpdatedBeforeTheGroupAnnouncesItsChange)
{
    // Reads the parent's size at the very moment the group announces its change, which a check
    // after select() could not reveal.
    struct Probe final : SelectionBagListener {
        std::shared_ptr<SelectionBag> parent;
        std::vector<std::int64_t> parentSizesSeen;
        void selectionChanged(SelectionBag&) override { parentSizesSeen.push_back(parent->selectedSize()); }
        void lastNotSelectedItemChanged(SelectionBag&) override {}
        void maxSelectionSizeChanged(SelectionBag&, std::int64_t) override {}
    };
    auto probe = std::make_shared<Probe>();
    probe->parent = mainBag;
    groupBag->listeners().add(probe);
    auto a = addItem(7, groupBag);
    // Drops whatever was seen while the item was added, so that only the selection below is
    // judged.
    probe->parentSizesSeen.clear();
    a->select();
    // One entry of 7 means one announcement with the parent already updated; an announcement made
    // first would have recorded 0.
    EXPECT_EQ(probe->parentSizesSeen, (std::vector<std::int64_t>{7}));
}

TEST_F(SelectionBagTest, LastNotSelectedItemFollowsTheCounts)
{
    auto a = addItem(1, groupBag);
    auto b = addItem(1, groupBag);
    auto c = addItem(1, groupBag);
    EXPECT_FALSE(groupBag->hasLastNotSelectedItem());
    a->select();
    // Two of three items are still unselected, so the flag has not changed and nothing is
    // announced.
    EXPECT_EQ(groupListener->lastNotSelected, 0);
    b->select();
    EXPECT_TRUE(groupBag->hasLastNotSelectedItem());
    // One item is left: the flag turns on and is announced for the first time.
    EXPECT_EQ(groupListener->lastNotSelected, 1);
    c->select();
    EXPECT_FALSE(groupBag->hasLastNotSelectedItem());
    // No item is left unselected, so the flag turns off again; the listener hears of both
    // directions, hence 2.
    EXPECT_EQ(groupListener->lastNotSelected, 2);

    auto single = SelectionBag::create(center->makeTracker());
    auto only = addItem(1, single);
    only->select();
    EXPECT_FALSE(single->hasLastNotSelectedItem());
}

// A bag of copies refuses its last unselected selectable item and leaves
// every bag above and beside it as it was; a file no longer selectable here
// (it left the group) does not count as the copy that stays.
TEST_F(SelectionBagTest, ABagThatKeepsOneUnselectedRefusesItsLastItemOnly)
{
    groupBag->setKeepsOneUnselected(true);
    auto groupVisible = SelectionBag::create(center->makeTracker());
    groupBag->setVisibleBag(groupVisible);
    auto a = addItem(1, groupBag);
    auto b = addItem(1, groupBag);
    auto c = addItem(1, groupBag);
    a->select();
    b->select();
    // Taken just before the attempt that will be refused, so the comparison below sees only what
    // that attempt did.
    const int announced = groupListener->changed;
    c->select();
    EXPECT_FALSE(groupBag->contains(c));
    // The refusal has to come before the parent or the visible bag is touched, or they would hold
    // an item that the group does not.
    EXPECT_FALSE(mainBag->contains(c));
    EXPECT_FALSE(groupVisible->contains(c));
    EXPECT_EQ(groupListener->changed, announced) << "a refusal changes nothing, so it announces nothing";
    EXPECT_TRUE(groupBag->hasLastNotSelectedItem());
    groupBag->selectAll();
    // Selecting everything obeys the same rule: a and b stay selected, c stays out, and the count
    // remains 2.
    EXPECT_EQ(groupBag->selectedCount(), 2u);

    // Another copy unticked: the one kept before may be ticked now.
    b->deselect();
    // With b unselected, ticking c still leaves one selectable item free, so c is accepted now.
    c->select();
    EXPECT_TRUE(groupBag->contains(c));

    // b leaves the group's selectable files (unticked, it no longer counts as
    // the copy that stays): a, once unticked, is the last one.
    groupBag->removeItemForSelect(b);
    // At this point a and c are the only selectable items and c is selected, so unticking a makes
    // it the last free one and ticking it again is refused.
    a->deselect();
    a->select();
    EXPECT_FALSE(groupBag->contains(a)) << "a is the last selectable copy";

    // Without the rule, every item may be ticked.
    auto plain = SelectionBag::create(center->makeTracker());
    auto only = addItem(1, plain);
    only->select();
    EXPECT_TRUE(plain->contains(only));
}

TEST_F(SelectionBagTest, AllItemsRemovedFlag)
{
    auto a = addItem(5, groupBag);
    groupBag->removeItemForSelect(a);
    // The flag tells a bag that has been emptied from one that never had items, and the removal in
    // the group reaches the main bag too.
    EXPECT_TRUE(groupBag->isAllItemsRemoved());
    EXPECT_TRUE(mainBag->isAllItemsRemoved());
    groupBag->removeItemForSelect(a);  // from an empty set: flag stays
    EXPECT_TRUE(groupBag->isAllItemsRemoved());
    addItem(5, groupBag);
    // A single new item clears the flag.
    EXPECT_FALSE(groupBag->isAllItemsRemoved());
}

TEST_F(SelectionBagTest, RemovingASelectedItemKeepsItSelectedButNotCountedAsVisible)
{
    auto a = addItem(5, groupBag);
    auto b = addItem(5, groupBag);
    a->select();
    groupBag->removeItemForSelect(a);
    EXPECT_TRUE(groupBag->contains(a));
    // Removal takes the item out of the selectable set only; its 5 stays in the selected size
    // until it is deselected.
    EXPECT_EQ(groupBag->selectedSize(), 5);
    // No visible bag is set, so the visible counts come from the group's own selectable items: b
    // is the only one and is not selected.
    EXPECT_EQ(groupBag->visibleSelectedCount(), 0u);
    EXPECT_EQ(groupBag->visibleTotalCount(), 1u);
    // An item that can no longer be selected can still be taken out of the selection.
    a->deselect();
    EXPECT_EQ(groupBag->selectedSize(), 0);
    b->select();
    EXPECT_EQ(groupBag->visibleSelectedCount(), 1u);
}

TEST_F(SelectionBagTest, LargestSelectableSizeArrivesOneDeliveryLater)
{
    auto observer = std::make_shared<ContentObserver>();
    // The observer has to be in place before the flush, since it records only what is delivered to
    // it.
    mainBag->tracker().addContentObserver(observer);
    EXPECT_EQ(mainBag->maxSelectionSize(), 0);
    addItem(300, groupBag);
    addItem(200, groupBag);
    // Forgets reports made while items were being added, so that the one below must come from the
    // delivery.
    mainListener->maxSizes.clear();

    flush();
    ASSERT_EQ(observer->received.size(), 1u);
    EXPECT_EQ(observer->received[0].maxSize, 0) << "the first read still carries the previous size";
    // Reading the content for the delivery caused the recalculation: 300 + 200 = 500, too late for
    // the content just handed out but already visible through the getter.
    EXPECT_EQ(mainBag->maxSelectionSize(), 500);
    EXPECT_EQ(mainListener->maxSizes, (std::vector<std::int64_t>{500}));

    flush();  // the bag announced itself again during the read
    ASSERT_EQ(observer->received.size(), 2u);
    // The second delivery exists only to carry the new size, so observers must not treat the first
    // one as final.
    EXPECT_EQ(observer->received[1].maxSize, 500);

    flush();  // nothing changed: nothing more
    EXPECT_EQ(observer->received.size(), 2u);
}

TEST_F(SelectionBagTest, BatchAnnouncesEachTouchedBagOnceAtTheEnd)
{
    std::vector<std::shared_ptr<TestItem>> items;
    for (int i = 0; i < 1000; ++i)
        items.push_back(addItem(1, groupBag));
    // Adding the items may have been announced, so the counters start from zero before the batch.
    mainListener->changed = groupListener->changed = 0;
    mainListener->maxSizes.clear();
    groupListener->lastNotSelected = 0;

    SelectionBag::performBatchUpdate([&] {
        // Stops one short of the end, so 999 of 1000 items are selected and exactly one stays
        // free.
        for (std::size_t i = 0; i + 1 < items.size(); ++i)
            items[i]->select();
        EXPECT_EQ(groupListener->changed, 0);
        // The flag turned on when the 999th selection left one item, and that was announced during
        // the batch.
        EXPECT_EQ(groupListener->lastNotSelected, 1) << "not held back by the batch";
        // All 1000 items of size 1 are counted, selected or not.
        groupBag->recalculateMaxSelectionSize();
        EXPECT_EQ(groupListener->maxSizes, (std::vector<std::int64_t>{1000})) << "not held back by the batch";
    });
    EXPECT_FALSE(SelectionBag::isBatchUpdating());
    // 999 selections lead to a single announcement for each of the two bags, made when the batch
    // ends.
    EXPECT_EQ(groupListener->changed, 1);
    EXPECT_EQ(mainListener->changed, 1);
    EXPECT_EQ(mainBag->selectedSize(), 999);
}

TEST_F(SelectionBagTest, ANestedBatchJoinsTheOuterOne)
{
    auto a = addItem(1, groupBag);
    auto b = addItem(1, groupBag);
    auto c = addItem(1, groupBag);
    groupListener->changed = 0;
    SelectionBag::performBatchUpdate([&] {
        a->select();
        // An empty inner batch and a bulk call both run inside the outer one. If either treated
        // its own end as the last, the selection of a would be announced before b is selected.
        SelectionBag::performBatchUpdate([&] {});
        groupBag->deselectAll([&](const SelectionBag::ItemPtr& item) { return item == c; });
        EXPECT_EQ(groupListener->changed, 0) << "the inner ends announce nothing";
        b->select();
        EXPECT_EQ(groupListener->changed, 0) << "still deferred";
    });
    EXPECT_EQ(groupListener->changed, 1) << "once, at the outer end";
}

// Another thread (another model's queue) neither joins a running batch nor
// is held back by it.
// Runs a second thread, so it runs under ThreadSanitizer too.
class SelectionBagThreadTest : public SelectionBagTest {};

TEST_F(SelectionBagThreadTest, ABatchBelongsToTheThreadThatRunsIt)
{
    auto a = addItem(1, groupBag);
    // This bag has no parent, so the second thread works on a different bag tree from the one in
    // the batch.
    auto otherBag = SelectionBag::create(center->makeTracker());
    auto otherListener = std::make_shared<RecordingListener>();
    otherBag->listeners().add(otherListener);
    auto b = addItem(1, otherBag);
    groupListener->changed = 0;
    otherListener->changed = 0;
    SelectionBag::performBatchUpdate([&] {
        a->select();
        // Started and joined inside the batch, so the second thread runs entirely while the batch
        // is open. The join also makes it safe to read its counters afterwards.
        std::thread([&] {
            EXPECT_FALSE(SelectionBag::isBatchUpdating());
            b->select();
        }).join();
        EXPECT_EQ(otherListener->changed, 1) << "told at once on its own thread";
        // The other thread's immediate announcement must not end or flush the batch of this one.
        EXPECT_EQ(groupListener->changed, 0);
    });
    EXPECT_EQ(groupListener->changed, 1);
    EXPECT_EQ(otherListener->changed, 1);
}

TEST_F(SelectionBagTest, SelectAllAndDeselectAllGoThroughTheItemsOwnBags)
{
    auto otherGroup = SelectionBag::create(center->makeTracker());
    // A second group under the same main bag, so that a bulk call on the main bag has to reach
    // items belonging to different groups.
    otherGroup->setSuperBag(mainBag);
    auto a = addItem(10, groupBag);
    auto b = addItem(20, otherGroup);
    auto c = addItem(30, otherGroup);

    mainBag->selectAll([&](const SelectionBag::ItemPtr& item) { return item != c; });
    // Selecting from the main bag goes through the item, which enters at its own group. Adding it
    // to the main bag alone would leave the group unaware of it.
    EXPECT_TRUE(groupBag->contains(a));
    EXPECT_TRUE(otherGroup->contains(b));
    EXPECT_FALSE(otherGroup->contains(c));
    // 10 from a and 20 from b; c, worth 30, was turned away by the filter.
    EXPECT_EQ(mainBag->selectedSize(), 30);

    mainBag->selectAll();
    EXPECT_EQ(mainBag->selectedSize(), 60);
    groupListener->changed = 0;
    mainBag->selectAll();  // everything selected: no batch, no announcement
    EXPECT_EQ(groupListener->changed, 0);

    mainBag->deselectAll();
    EXPECT_EQ(mainBag->selectedCount(), 0u);
    // Deselecting takes the same route, so the groups are emptied together with the main bag.
    EXPECT_EQ(otherGroup->selectedSize(), 0);
    EXPECT_FALSE(SelectionBag::isBatchUpdating());
}

TEST_F(SelectionBagTest, CopyItemsFillsAVisibleBag)
{
    auto a = addItem(1, groupBag);
    auto b = addItem(2, groupBag);
    auto c = addItem(3, groupBag);
    a->select();
    c->select();
    auto visible = SelectionBag::create(center->makeTracker());
    // The filter lets a and b through. Their selection state comes along, so the copy has 2 items,
    // of which only a is selected.
    groupBag->copyItems(*visible, [&](const SelectionBag::ItemPtr& item) { return item != c; });
    EXPECT_EQ(visible->totalCount(), 2u);
    EXPECT_EQ(visible->selectedCount(), 1u);
    EXPECT_TRUE(visible->contains(a));
    EXPECT_EQ(groupBag->totalCount(), 3u) << "the source is unchanged";
    (void)b;
}

TEST_F(SelectionBagTest, SelectedItemsIsAllOrNothing)
{
    auto a = addItem(1, groupBag);
    a->select();
    auto typed = groupBag->selectedItems<TestItem>();
    ASSERT_TRUE(typed);
    EXPECT_EQ(typed->size(), 1u);

    auto other = std::make_shared<OtherItem>();
    groupBag->addItemForSelect(other);
    // Goes through the bag because select() of this type does nothing.
    groupBag->select(other);
    // One item of another type empties the whole result. A shorter list would let a caller act on
    // part of the selection without noticing.
    EXPECT_FALSE(groupBag->selectedItems<TestItem>());

    // Stands in for the maker of remove lists and notes how many items it was given.
    struct Factory {
        std::size_t asked = 0;
        std::shared_ptr<int> makeRemoveList(std::vector<std::shared_ptr<TestItem>> items, std::shared_ptr<SelectionBag>)
        {
            asked = items.size();
            return std::make_shared<int>(1);
        }
    } factory;
    // Null means that the selection could not be converted. An empty selection is a different case
    // and still yields an object, as the next check shows.
    EXPECT_EQ(groupBag->makeRemoveList<TestItem>(factory), nullptr);
    auto empty = SelectionBag::create(center->makeTracker());
    EXPECT_NE(empty->makeRemoveList<TestItem>(factory), nullptr) << "an empty selection still asks the factory";
    EXPECT_EQ(factory.asked, 0u);
}

TEST_F(SelectionBagTest, ReleasedBagLeavesTheChangeCenter)
{
    auto tracker = center->makeTracker();
    auto bag = SelectionBag::create(tracker);
    // Creating a bag also registers it as the provider of the tracker's content, without a
    // separate call.
    EXPECT_EQ(tracker.contentProvider<SelectionBag>(), bag);
    bag.reset();
    // The center does not keep the bag alive: once the last owner lets go, the provider reads as
    // null.
    EXPECT_EQ(tracker.contentProvider(), nullptr);
}

}  // namespace
}  // namespace tdl::model
