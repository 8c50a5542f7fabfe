/*
 * Checks how a list proxy filters, orders, selects and announces its items, and how the nodes made
 * from it and the row store behind them share display objects. A fixture pairs one proxy with an
 * observer that counts deliveries; a table of cases runs its steps on a fresh fixture and compares
 * the visible names and the selection. The other tests drive the same calls by hand. Changes reach
 * nodes and observers through the world's flush, so a test flushes between a change and a check on
 * them, while reads made on the proxy itself need no flush.
 */
#include "DisplayListsTestWorld.h"

#include "displaylists/items/FileItemDisplayImpl.h"
#include "displaylists/proxies/DisplayItemsStore.h"
#include "displaylists/structures/LinearDisplayStructureList.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace tdl::displaylists {
namespace {

using namespace testing;
using model::SelectionFilterOption;

// Counts the deliveries of one id.
struct Deliveries final : model::DisplayContentObserver {
    void contentDidChange(Id, const std::any&) override { ++count; }
    int count = 0;
};

// Member order matters: `world` comes first because the proxy is created from its center and
// environment, and it is therefore destroyed last, after the proxy and the files.
struct ProxyFixture {
    ListsWorld world;
    std::shared_ptr<DisplayListModelProxy> proxy =
        DisplayListModelProxy::create(world.center->makeTracker(), false, world.environment);
    std::shared_ptr<Deliveries> deliveries = std::make_shared<Deliveries>();
    std::vector<std::shared_ptr<FakeFile>> files;

    ProxyFixture() { proxy->tracker().addContentObserver(deliveries); }
    std::shared_ptr<FakeFile> add(const std::string& name, bool selected = false)
    {
        auto item = world.file(name);
        item->selected = selected;
        files.push_back(item);
        proxy->addItem(item);
        return item;
    }
    // Returns the first recorded file of that name, so names must be unique in a test that uses
    // it. An unknown name throws, which fails the test at once.
    FakeFile& named(const std::string& name)
    {
        for (auto& f : files)
            if (f->name == name)
                return *f;
        throw std::logic_error("no such file");
    }
    // Deliveries at the next flush.
    int announced()
    {
        // Taking the difference leaves out the deliveries of earlier flushes, but a change still
        // pending before the call is included. With 3 counted before the flush and 4 after it, the
        // result is 1.
        const int before = deliveries->count;
        world.flush();
        return deliveries->count - before;
    }
    // "-" means no selection; "?" means a selected id that belongs to no file in `files`, for
    // instance one added through addItems straight from world.file().
    std::string selectedName()
    {
        auto id = proxy->selectedItemId();
        for (auto& f : files)
            if (id && f->id() == *id)
                return f->name;
        return id ? "?" : "-";
    }
};

struct Case {
    const char* what;
    std::function<void(ProxyFixture&)> steps;
    const char* visible;
    const char* selected;
};

class ProxyTable : public ::testing::TestWithParam<Case> {};

TEST_P(ProxyTable, VisibleListAndSelection)
{
    ProxyFixture f;
    GetParam().steps(f);
    // The list is read before the selection, because a rebuild can change the selection.
    EXPECT_EQ(visibleNames(*f.proxy), GetParam().visible) << GetParam().what;
    EXPECT_EQ(f.selectedName(), GetParam().selected) << GetParam().what;
}

const Case kCases[] = {
    {"no order keeps the order of addition",
     [](ProxyFixture& f) {
         f.add("c");
         f.add("a");
         f.add("b");
     },
     "c a b", "-"},
    {"a rebuild selects the first visible item",
     [](ProxyFixture& f) {
         f.add("c");
         f.add("a");
         f.proxy->setComparator(byName());
         f.proxy->visibleCount();
     },
     "a c", "a"},
    {"single insertions find their sorted place",
     [](ProxyFixture& f) {
         f.proxy->setComparator(byName());
         // Reading the still empty list builds it, so the four additions below go into a current
         // list one at a time instead of being sorted together by a later rebuild. The expected
         // "-" shows that an insertion selects nothing.
         f.proxy->visibleCount();
         f.add("m");
         f.add("b");
         f.add("z");
         f.add("c");
     },
     "b c m z", "-"},
    {"a batch is appended and sorted once",
     [](ProxyFixture& f) {
         f.proxy->setComparator(byName());
         f.proxy->visibleCount();
         // These files bypass add() and so are not in `files`; a selection among them would read
         // "?" and not "-".
         f.proxy->addItems({f.world.file("q"), f.world.file("d"), f.world.file("k")});
     },
     "d k q", "-"},
    {"a filter shows the matching items",
     [](ProxyFixture& f) {
         f.add("photo1");
         f.add("notes");
         f.add("photo2");
         f.proxy->setFilteringString("photo");
     },
     "photo1 photo2", "photo1"},
    {"the selected option shows selected items only",
     [](ProxyFixture& f) {
         f.add("a");
         f.add("b", true);
         f.proxy->setSelectionOption(SelectionFilterOption::selected);
     },
     "b", "b"},
    {"a selection no longer shown moves to the first visible item",
     [](ProxyFixture& f) {
         f.add("apple");
         f.add("berry");
         f.proxy->selectItemWithId(f.named("berry").id());
         f.proxy->setFilteringString("apple");
     },
     "apple", "apple"},
    {"removing the selected item selects the first remaining",
     [](ProxyFixture& f) {
         f.add("a");
         f.add("b");
         f.add("c");
         f.proxy->selectItemWithId(f.named("b").id());
         f.proxy->removeItem(f.named("b"));
     },
     "a c", "a"},
    {"removing while stale leaves the selection to the rebuild",
     [](ProxyFixture& f) {
         f.add("a");
         f.add("b");
         f.proxy->selectItemWithId(f.named("b").id());
         // Marking the list stale first is what separates this case from the one above: there the
         // removal moved the selection to a, here the id stays as it was. `files` still holds b,
         // which is why the name resolves.
         f.proxy->setNeedsRebuild();
         f.proxy->removeItem(f.named("b"));
     },
     "a", "b"},
    {"a batch removal takes every item out",
     [](ProxyFixture& f) {
         f.add("a");
         f.add("b");
         f.add("c");
         f.proxy->removeItems({f.files[0], f.files[2]});
     },
     "b", "-"},
    {"remove all empties the list at the next read",
     [](ProxyFixture& f) {
         f.add("a");
         f.proxy->removeAllItems();
     },
     "", "-"},
    {"an unknown item is not removed",
     [](ProxyFixture& f) {
         f.add("a");
         // Same name, but a separate object with an id of its own: a matching name is not enough
         // to remove an item.
         auto stranger = f.world.file("a");
         f.proxy->removeItem(*stranger);
     },
     "a", "-"},
    {"ignoring the selection option filters by text only",
     [](ProxyFixture& f) {
         // The argument `true` makes this proxy disregard the selection option. Replacing the
         // proxy leaves the counting observer on the old tracker, so announced() would not follow
         // the new one.
         f.proxy = DisplayListModelProxy::create(f.world.center->makeTracker(), true, f.world.environment);
         f.add("a");
         f.add("b", true);
         f.proxy->setSelectionOption(SelectionFilterOption::selected);
     },
     "a b", "a"},
};

INSTANTIATE_TEST_SUITE_P(Cases, ProxyTable, ::testing::ValuesIn(kCases));

TEST(DisplayListModelProxyTest, RemovedItemLeavesTheListEvenWhenItNoLongerPassesTheFilter)
{
    // Listed while selected under the `selected` option, then deselected: the
    // list is not rebuilt yet, and the item must still leave it when removed.
    ProxyFixture f;
    f.proxy->setSelectionOption(SelectionFilterOption::selected);
    f.add("a", true);
    auto b = f.add("b", true);
    f.proxy->visibleCount();
    b->selected = false;
    // b was listed by the read above and has stopped matching since, so a removal that asked
    // match() whether b is listed would leave it behind.
    f.proxy->removeItem(*b);
    EXPECT_EQ(f.proxy->visibleCount(), 1u);
    EXPECT_EQ(visibleNames(*f.proxy), "a");

    auto a = f.files[0];
    a->selected = false;
    f.proxy->removeItems({a, f.world.file("x")});
    EXPECT_EQ(f.proxy->visibleCount(), 0u);
}

TEST(DisplayListModelProxyTest, AnnouncementsOfSettersAndChanges)
{
    ProxyFixture f;
    f.add("a");
    EXPECT_EQ(f.announced(), 1);
    f.proxy->setFilteringString("a");
    f.proxy->setFilteringString("a");
    EXPECT_EQ(f.announced(), 1);
    f.proxy->setFilteringString("a");
    EXPECT_EQ(f.announced(), 0) << "the same text again changes nothing";
    f.proxy->setSelectionOption(SelectionFilterOption::all);
    EXPECT_EQ(f.announced(), 0);
    auto order = byName();
    f.proxy->setComparator(order);
    EXPECT_EQ(f.announced(), 0) << "one row is in every order, with the same sections: nothing to announce";
    // The new divider is not announced by itself. It is the setComparator call after it that
    // brings the delivery, since the sections are compared as well as the order.
    f.proxy->setDivider(model::SectionsDividerKind::size);
    EXPECT_EQ(f.announced(), 0);
    f.proxy->setComparator(order);
    EXPECT_EQ(f.announced(), 1) << "the same order with other sections";
    f.proxy->removeItem(*f.world.file("stranger"));
    EXPECT_EQ(f.announced(), 0);
}

// Counts the structures a node hands its page.
struct StructureChanges final : ListStructureDisplayItemListener {
    void listStructureChanged(ListStructureDisplayItem&) override { ++count; }
    int count = 0;
};

TEST(DisplayListModelProxyTest, APageWritingBackTheOrderItReadGetsNoSecondStructure)
{
    // A page opens with the node's structure, then sends back the stored
    // order it has just read: that must not rebuild the page a second time,
    // while an order that moves a row still does.
    ProxyFixture f;
    for (const char* name : {"c", "a", "b"})
        f.add(name);
    f.proxy->setComparator(byName());
    f.world.flush();
    auto node = f.proxy->makeDisplayListItem();
    auto changes = std::make_shared<StructureChanges>();
    node->listeners().add(changes);
    ASSERT_EQ(node->numberOfChildren(nullptr), 3u);
    const auto first = node->child(0, nullptr);

    // byName() returns a new comparator each time, so the structure can stay only because the
    // resulting order is compared, not the comparator objects.
    f.proxy->setComparator(byName());
    f.world.flush();
    EXPECT_EQ(changes->count, 0);
    EXPECT_EQ(node->child(0, nullptr), first);
    EXPECT_EQ(f.selectedName(), "a");

    const auto reversed = [](const model::ConvertibleToBaseListDisplayItem& a,
                             const model::ConvertibleToBaseListDisplayItem& b) { return byName()(b, a); };
    f.proxy->setComparator(reversed);
    f.world.flush();
    EXPECT_EQ(changes->count, 1);
    EXPECT_EQ(std::dynamic_pointer_cast<FileItemDisplayImpl>(node->child(0, nullptr))->url(), "/home/u/c");

    // Nothing selected: the same order selects the first row, as a sort
    // would, for the nodes made later; the one shown keeps its structure.
    f.proxy->selectItemWithId(std::nullopt);
    f.proxy->setComparator(reversed);
    f.world.flush();
    EXPECT_EQ(changes->count, 1);
    EXPECT_EQ(f.selectedName(), "c");
    // Other sections in the same order are a new structure.
    f.proxy->setDivider(model::SectionsDividerKind::size);
    f.proxy->setComparator(reversed);
    f.world.flush();
    EXPECT_EQ(changes->count, 2);
}

TEST(DisplayListModelProxyTest, VisibleCountReportsTheOldListUntilMarkedStale)
{
    // The groups compare the count before and after setNeedsRebuild to see
    // whether they became empty under the selected-files view.
    ProxyFixture f;
    f.proxy->setSelectionOption(SelectionFilterOption::selected);
    auto a = f.add("a", true);
    EXPECT_EQ(f.proxy->visibleCount(), 1u);
    // The flag changes without a word to the proxy, so the next count still reports the list as
    // built: 1 here, and 0 once it is marked stale.
    a->selected = false;
    EXPECT_EQ(f.proxy->visibleCount(), 1u);
    f.proxy->setNeedsRebuild();
    EXPECT_EQ(f.proxy->visibleCount(), 0u);
}

TEST(DisplayListModelProxyTest, NoFilterRebuildAsksNoItem)
{
    ProxyFixture f;
    auto a = f.add("a");
    f.proxy->setComparator(byName());
    f.proxy->visibleCount();
    // matchCalls has counted since the file was made, so this covers the addition, the sort and
    // the read: with no text and no selection option in force, match() has nothing to decide.
    EXPECT_EQ(a->matchCalls, 0);
}

TEST(DisplayListModelProxyTest, HoldQueuesEachProxyOnceUntilTheRelease)
{
    ProxyFixture f;
    // A second world with its own center: the hold is shared across proxies, yet each of the two
    // is announced through its own center.
    ProxyFixture other;
    // The hold is process-wide state, so it has to be released before the test ends, or later
    // tests in the process would run under it.
    DisplayListModelProxy::holdRefreshes();
    for (int i = 0; i < 5; ++i)
        f.add("f" + std::to_string(i));
    other.add("o");
    EXPECT_EQ(f.announced(), 0);
    EXPECT_EQ(other.announced(), 0);
    DisplayListModelProxy::releaseRefreshes();
    EXPECT_EQ(f.announced(), 1);
    EXPECT_EQ(other.announced(), 1);
    EXPECT_EQ(f.announced(), 0);
    EXPECT_FALSE(DisplayListModelProxy::areRefreshesHeld());
}

TEST(DisplayListModelProxyTest, ReleasedProxyThatIsGoneIsSkipped)
{
    ListsWorld world;
    DisplayListModelProxy::holdRefreshes();
    {
        auto proxy = DisplayListModelProxy::create(world.center->makeTracker(), false, world.environment);
        // Queues the proxy under the hold; the closing brace then drops the test's reference,
        // before the release goes through the queue.
        proxy->addItem(world.file("a"));
    }
    DisplayListModelProxy::releaseRefreshes();
    world.flush();
    SUCCEED();
}

TEST(DisplayListModelProxyTest, ASnapshotComesBuiltOnlyWhileANodeLivesToShowIt)
{
    ProxyFixture f;
    f.add("a");
    f.add("b");
    // No node shows the list: its content is the rows alone, no display item made.
    auto content = std::any_cast<std::shared_ptr<const DisplayListSnapshot>>(f.proxy->currentContent());
    ASSERT_EQ(content->rows.size(), 2u);
    EXPECT_FALSE(content->prepared);
    EXPECT_EQ(content->store->liveCount(), 0u);
    content.reset();

    // A node is made with its structure built where it is made (the model
    // queue), and every content taken while it lives comes built.
    auto node = f.proxy->makeDisplayListItem();
    auto snapshot = f.proxy->snapshot();
    EXPECT_EQ(snapshot->store->liveCount(), 2u) << "built with the node, before the main thread reads it";
    content = std::any_cast<std::shared_ptr<const DisplayListSnapshot>>(f.proxy->currentContent());
    ASSERT_TRUE(content->prepared);
    EXPECT_EQ(content->prepared->structure->numberOfChildren(nullptr), 2u);
    content.reset();
    ASSERT_EQ(node->numberOfChildren(nullptr), 2u);
    EXPECT_EQ(snapshot->store->liveCount(), 2u);
    auto first = std::dynamic_pointer_cast<FileItemDisplayImpl>(node->child(0, nullptr));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->url(), "/home/u/a");
    // Valid indexes are 0 and 1 here; one past the end and a negative index both give null.
    EXPECT_EQ(node->child(2, nullptr), nullptr);
    EXPECT_EQ(node->child(-1, nullptr), nullptr);

    // A second node of the same proxy shares the row objects.
    auto second = f.proxy->makeDisplayListItem();
    // Both nodes take their rows from the proxy's one store, so the pointers are equal, not only
    // the contents.
    EXPECT_EQ(second->child(0, nullptr), first);

    // Once no node lives, the contents are the rows alone again.
    node.reset();
    second.reset();
    // `first` still holds a row object here, but it is living nodes that decide whether a content
    // comes built.
    content = std::any_cast<std::shared_ptr<const DisplayListSnapshot>>(f.proxy->currentContent());
    EXPECT_FALSE(content->prepared);
}

TEST(DisplayListModelProxyTest, NodeFollowsTheProxyAndSendsTheSelectionBack)
{
    ProxyFixture f;
    f.add("a");
    auto node = f.proxy->makeDisplayListItem();
    EXPECT_EQ(node->numberOfChildren(nullptr), 1u);
    f.add("b");
    f.world.flush();
    ASSERT_EQ(node->numberOfChildren(nullptr), 2u);
    auto rowA = node->child(0, nullptr);

    // Selection travels as an action to the model's performer; run it by hand here.
    struct Performer final : model::AppContentModelActionPerformer {
        // Runs the block at once on the calling thread, so the selection has changed by the time
        // setSelectedItem returns and needs no flush.
        void performAction(std::shared_ptr<model::AppContentModelAction> action) override { action->performBlock()(); }
        void scheduleContentNotification() override {}
    };
    auto performer = std::make_shared<Performer>();
    f.world.center->setActionPerformer(performer);
    node->setSelectedItem(node->child(1, nullptr));
    EXPECT_EQ(f.selectedName(), "b");
    node->setSelectedItem(nullptr);
    EXPECT_EQ(f.selectedName(), "-");

    // The first row keeps its object across deliveries while it is listed.
    f.proxy->setFilteringString("a");
    f.world.flush();
    EXPECT_EQ(node->child(0, nullptr), rowA);
}

TEST(DisplayListModelProxyTest, RowsASearchHidesComeBackAsTheSameObjectsWhileTheNodeLives)
{
    ProxyFixture f;
    for (const char* name : {"apple", "avocado", "banana", "cherry"})
        f.add(name);
    auto node = f.proxy->makeDisplayListItem();
    // Returns strong pointers, so a result that is kept would itself keep rows alive. Its users
    // below let it go at the end of the expression or of the lambda.
    const auto rows = [&] {
        std::vector<std::shared_ptr<BaseListDisplayItem>> all;
        for (std::size_t i = 0; i < node->numberOfChildren(nullptr); ++i)
            all.push_back(node->child(static_cast<std::ptrdiff_t>(i), nullptr));
        return all;
    };
    // Held weakly, so only the node can keep the rows alive.
    const auto weakly = [](const std::vector<std::shared_ptr<BaseListDisplayItem>>& all) {
        return std::vector<std::weak_ptr<BaseListDisplayItem>>(all.begin(), all.end());
    };
    // Position and identity must both match. An expired entry locks to null, so a row made again
    // in place of a lost one fails the comparison.
    const auto sameObjects = [&](const std::vector<std::weak_ptr<BaseListDisplayItem>>& expected) {
        const auto now = rows();
        if (now.size() != expected.size())
            return false;
        for (std::size_t i = 0; i < now.size(); ++i)
            if (now[i] != expected[i].lock())
                return false;
        return true;
    };
    const auto whole = weakly(rows());
    ASSERT_EQ(whole.size(), 4u);
    // The store is kept without the snapshot it came from, so that its count can still be read
    // after the node is gone.
    const auto store = f.proxy->snapshot()->store;

    struct Step {
        const char* what;
        std::function<void()> change;
    };
    // A search typed letter by letter, then cleared; then the same through the selection option.
    const Step steps[] = {
        {"search a", [&] { f.proxy->setFilteringString("a"); }},
        {"search av", [&] { f.proxy->setFilteringString("av"); }},
        {"search cleared", [&] { f.proxy->setFilteringString(""); }},
        {"selected only", [&] { f.proxy->setSelectionOption(SelectionFilterOption::selected); }},
        {"everything again", [&] { f.proxy->setSelectionOption(SelectionFilterOption::all); }},
    };
    // The steps build on one another and list 3, 1, 4, 0 and 4 rows: "a" matches apple, avocado
    // and banana, "av" only avocado, and no file is selected. The store has to hold 4 live rows
    // after each of them.
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        f.world.flush();
        EXPECT_EQ(store->liveCount(), 4u) << "the hidden rows are kept, not made again";
    }
    EXPECT_TRUE(sameObjects(whole));

    // An item removed while a search hides it is not brought back, and its
    // row goes with the next whole list.
    f.proxy->setFilteringString("banana");
    f.world.flush();
    // Only banana matches, so cherry is hidden when it is removed. With the search cleared, 3 rows
    // remain and the weak pointer to the fourth has expired.
    f.proxy->removeItem(f.named("cherry"));
    f.proxy->setFilteringString("");
    f.world.flush();
    EXPECT_TRUE(sameObjects({whole[0], whole[1], whole[2]}));
    EXPECT_EQ(store->liveCount(), 3u);
    EXPECT_TRUE(whole[3].expired());

    // Nothing outlives the node: the page that showed it is gone.
    node.reset();
    EXPECT_EQ(store->liveCount(), 0u);
}

TEST(DisplayListModelProxyTest, ASnapshotArrivingAfterANewerOneBringsNoOlderRowsBack)
{
    ProxyFixture f;
    f.add("a");
    f.add("b");
    auto node = f.proxy->makeDisplayListItem();
    const std::any older = f.proxy->currentContent();  // taken on another thread, delivered late
    f.add("c");
    f.world.flush();
    ASSERT_EQ(node->numberOfChildren(nullptr), 3u);
    struct Counter final : ListStructureDisplayItemListener {
        void listStructureChanged(ListStructureDisplayItem&) override { ++told; }
        int told = 0;
    };
    auto counter = std::make_shared<Counter>();
    // Added after the flush, so only the late delivery is counted.
    node->listeners().add(counter);
    // Calling the node directly bypasses the center and its queue, which makes the late arrival
    // exact instead of a matter of timing.
    node->contentDidChange(f.proxy->tracker().id(), older);
    EXPECT_EQ(node->numberOfChildren(nullptr), 3u);
    EXPECT_EQ(counter->told, 1) << "the delivery is still told";
    // A node made from an older snapshot than one already delivered keeps the newer too.
    f.add("d");
    const std::any newer = f.proxy->currentContent();
    node->contentDidChange(f.proxy->tracker().id(), newer);
    node->contentDidChange(f.proxy->tracker().id(), older);
    EXPECT_EQ(node->numberOfChildren(nullptr), 4u);
}

TEST(DisplayItemsStoreTest, ARowKeepsItsObjectWhileItLivesAndTheSameEntryAsksForIt)
{
    // Far more rows than the table's first size, so it grows and prunes
    // while rows are asked for.
    ListsWorld world;
    DisplayListSnapshot snapshot(world.center->makeTracker());
    DisplayItemsStore store;
    constexpr int kRows = 1000;
    const auto ask = [&](int id, std::uint64_t entry) {
        return store.displayItem(DisplayRow{Id{id}, entry, model::FileItemDisplayContent{}, std::nullopt}, snapshot);
    };
    std::vector<std::shared_ptr<BaseListDisplayItem>> made;
    for (int id = 0; id < kRows; ++id)
        made.push_back(ask(id, 1));
    EXPECT_EQ(store.liveCount(), static_cast<std::size_t>(kRows));
    // Releases the 500 even ids and keeps the 500 odd ones, so the second pass meets living and
    // released entries side by side.
    for (int id = 0; id < kRows; id += 2)
        made[static_cast<std::size_t>(id)].reset();
    for (int id = 0; id < kRows; ++id) {
        SCOPED_TRACE(id);
        auto again = ask(id, 1);
        ASSERT_TRUE(again);
        if (id % 2)
            EXPECT_EQ(again, made[static_cast<std::size_t>(id)]) << "living: the same object";
        else
            made[static_cast<std::size_t>(id)] = again;  // released: made anew
    }
    EXPECT_EQ(store.liveCount(), static_cast<std::size_t>(kRows));
    // The same item added again (a new entry) gets a new object.
    EXPECT_NE(ask(7, 2), made[7]);
    // Nothing else holds entry 2, but both temporaries live until the end of the full expression,
    // so whichever request comes second finds the other's object alive.
    EXPECT_EQ(ask(7, 2), ask(7, 2));
    made.clear();
    ask(kRows + 1, 1);
    EXPECT_LE(store.liveCount(), 1u);
}

}  // namespace
}  // namespace tdl::displaylists
