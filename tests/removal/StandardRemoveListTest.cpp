/*
 * Drives a remove list over the four-file world, partly by direct calls and partly through the
 * request objects that are given only its tracker. A typical test makes the list, plants failures
 * or Trash states in the fake file system, runs, and then compares the rows, the totals and the
 * paths the fake recorded. Rows can be read in two ways: row() gives the live item, while the
 * cached structure is a snapshot that keeps old states until the view mode is written. Tests that
 * check states through the snapshot must write the mode first.
 */
#include "removal/list/StandardRemoveList.h"

#include "RemoveListTestWorld.h"
#include "foundation/SettingsStore.h"
#include "removal/requests/DeselectAllItemsOfRemoveListRequest.h"
#include "removal/requests/RemoveItemSelectPushable.h"
#include "removal/requests/StartRemoveAppContentModelActionPushable.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tdl::removal {
namespace {

// The paths of the rows of `rows`, in order, an unchecked one marked "-",
// a removed one "+", a failed one "!".
std::vector<std::string> describe(const RemoveListRowsSnapshot& rows)
{
    std::vector<std::string> out;
    for (const auto& row : rows.rows) {
        const auto& state = row.data.state;
        // The marks can combine, since the check box gives the prefix and the state gives the
        // suffix. A checked row that is neither removed nor failed is its bare path.
        out.push_back((row.data.selected ? "" : "-") + row.content.url +
                      (state.isRemoved()      ? "+"
                           : state.isFailed() ? "!"
                                              : ""));
    }
    return out;
}

// A new fixture is built for each test, so the tree, the selection and the fakes start afresh.
class StandardRemoveListTest : public ::testing::Test, protected test::RemoveListWorld {};

TEST_F(StandardRemoveListTest, TheSelectionBecomesTheRowsAndAnUncheckedRowIsLeftAlone)
{
    makeList();
    ASSERT_EQ(m_list->kernelItems().size(), 4u);
    EXPECT_TRUE(m_list->isAllItemsSelected());
    EXPECT_EQ(m_list->totalCount(), 4);
    EXPECT_EQ(m_list->totalSize(), 400);

    // The row's check box goes through the model queue's action.
    auto b = row("/scan/x/b.txt");
    // performBlock() returns a callable, and the second pair of parentheses runs it at once on the
    // test's thread. The row is named by its tracker, not by a pointer.
    std::make_shared<RemoveItemSelectPushable>(b->tracker(), false)->performBlock()();
    EXPECT_FALSE(b->isSelected());
    EXPECT_FALSE(m_items[1]->isSelected()) << "the category page follows";
    EXPECT_EQ(m_list->totalCount(), 3);
    EXPECT_FALSE(m_list->isAllItemsSelected());

    run();
    EXPECT_EQ(m_fs->removed.size(), 3u);
    EXPECT_EQ(std::count(m_fs->removed.begin(), m_fs->removed.end(), "/scan/x/b.txt"), 0);
    // An unchecked row stays in the list with no state, and a separate flag tells that a run
    // started without it.
    EXPECT_TRUE(b->state().isNone());
    EXPECT_TRUE(b->removeStartedSkippingCurrentItem());
    EXPECT_TRUE(row("/scan/x/a.txt")->state().isRemoved());
    // The totals cover checked rows and keep counting them after they are removed: 3 files of 100
    // bytes give 300.
    EXPECT_EQ(m_list->totalCount(), 3);
    EXPECT_EQ(m_list->totalSize(), 300);
    EXPECT_TRUE(m_list->data().state.isCompleted());
}

TEST_F(StandardRemoveListTest, EveryViewModeWriteDropsTheCachedRows)
{
    makeList();
    m_list->setRemoveListView(RemoveListView::folders);
    const auto cached = m_list->itemsCachedStructureList();
    EXPECT_EQ(cached->viewMode, RemoveListView::folders);
    EXPECT_EQ(describe(*cached),
              (std::vector<std::string>{"/scan/d.txt", "/scan/x/a.txt", "/scan/x/b.txt", "/scan/y/c.txt"}))
        << "the rows in path order";
    // This compares pointers, so it proves that the very same snapshot came back and not just an
    // equal one.
    EXPECT_EQ(m_list->itemsCachedStructureList(), cached) << "kept while the mode is not written";
    const auto snapshot = m_list->displaySnapshot();
    EXPECT_EQ(snapshot.tracker.id(), m_list->tracker().id());
    EXPECT_EQ(snapshot.structure, cached);
    EXPECT_EQ(snapshot.data.totalCount, 4);

    row("/scan/x/b.txt")->setIsSelected(false);
    EXPECT_EQ(m_list->itemsCachedStructureList(), cached) << "a row's change does not rebuild it";
    // The write alone drops the snapshot, even when the mode does not change. That is how the
    // unchecked b.txt gets into the rows.
    m_list->setViewMode(static_cast<int>(RemoveListView::folders));  // the same mode
    const auto rebuilt = m_list->itemsCachedStructureList();
    // `cached` is still held here, so the new snapshot can't have been given the old one's
    // address.
    EXPECT_NE(rebuilt, cached);
    EXPECT_EQ(describe(*rebuilt),
              (std::vector<std::string>{"/scan/d.txt", "/scan/x/a.txt", "-/scan/x/b.txt", "/scan/y/c.txt"}));
    const auto stored = foundation::SettingsStore::standard()->objectForKey("viewMode");
    ASSERT_TRUE(stored && std::holds_alternative<std::int64_t>(stored->value));
    EXPECT_EQ(std::get<std::int64_t>(stored->value), 1) << "stored as the folders view's number";

    m_list->setViewMode(9);
    EXPECT_EQ(m_list->itemsCachedStructureList()->viewMode, RemoveListView::plane)
        << "an unknown mode is the plain list";
    // Another mode is set first, so that the plain list read back below can only come from the
    // unknown number 7. That number goes straight into the store, past the list's own setter.
    m_list->setRemoveListView(RemoveListView::outline);
    foundation::SettingsStore::standard()->setObject("viewMode", foundation::StoredValue(7));
    EXPECT_EQ(m_list->removeListView(), RemoveListView::plane) << "an unknown stored mode reads as the plain list";
}

TEST_F(StandardRemoveListTest, ARunsResultsReachTheRowsOnceTheModeIsWritten)
{
    makeList();
    // Taken before the run and held to its end, to show that finished removals do not alter a
    // snapshot already handed out.
    const auto before = m_list->itemsCachedStructureList();
    m_fs->failures["/scan/y/c.txt"] = platform::RemovalFailure{platform::RemovalFailureKind::system, EACCES, "denied"};
    run();
    EXPECT_TRUE(row("/scan/y/c.txt")->state().isFailed());
    EXPECT_EQ(m_list->data().failedToRemoveItemsCount, 1);
    EXPECT_EQ(m_list->data().successfullyRemovedItemsCount, 3);
    EXPECT_EQ(describe(*before),
              (std::vector<std::string>{"/scan/d.txt", "/scan/x/a.txt", "/scan/x/b.txt", "/scan/y/c.txt"}))
        << "rows taken before the run keep their states";

    m_list->setRemoveListView(RemoveListView::plane);
    EXPECT_EQ(describe(*m_list->itemsCachedStructureList()),
              (std::vector<std::string>{"/scan/d.txt+", "/scan/x/a.txt+", "/scan/x/b.txt+", "/scan/y/c.txt!"}));
    // The rows are in path order, so the last one is c.txt, the one that failed. The reference
    // stays valid because the list keeps this snapshot until the mode is written again.
    const auto& failed = m_list->itemsCachedStructureList()->rows.back().data.state;
    ASSERT_TRUE(failed.error.has_value()) << "the failure keeps its reason";
}

TEST_F(StandardRemoveListTest, ARetryTouchesOnlyTheFailedRows)
{
    makeList();
    m_fs->failures["/scan/y/c.txt"] = platform::RemovalFailure{platform::RemovalFailureKind::system, EACCES, "busy"};
    run();
    ASSERT_EQ(m_fs->removed.size(), 3u);

    // Clearing the failures lets the retry succeed, and clearing the record leaves only what the
    // second run removes.
    m_fs->failures.clear();
    m_fs->removed.clear();
    run();
    EXPECT_EQ(m_fs->removed, (std::vector<std::string>{"/scan/y/c.txt"}));
    EXPECT_TRUE(row("/scan/y/c.txt")->state().isRemoved());
    // The counts span both runs: 3 removed earlier plus 1 now is 4, and the failure count drops
    // from 1 to 0 once c.txt is gone.
    EXPECT_EQ(m_list->data().successfullyRemovedItemsCount, 4) << "the earlier run's removals still count";
    EXPECT_EQ(m_list->data().failedToRemoveItemsCount, 0);
    EXPECT_EQ(m_list->totalSize(), 400);
}

TEST_F(StandardRemoveListTest, AStartWhileARunIsUnderWayIsRefused)
{
    makeList();
    // Starts the run by the list's tracker, as a request does. The action hands back no result, so
    // a refusal shows only in what happens to the files.
    auto start = [&] {
        std::make_shared<StartRemoveAppContentModelActionPushable>(m_list->tracker(), RemoveMode::toTrash,
                                                                   PermanentRemovalConsent{})
            ->performBlock()();
    };
    start();
    // The executor has not been drained yet, so the run is started but can't have finished. Both
    // further starts fall into that gap.
    EXPECT_TRUE(m_list->isRunning());
    EXPECT_FALSE(m_list->startRemove(RemoveMode::permanently, {}));
    start();  // the same display item's second start
    m_executor->runUntilIdle();
    EXPECT_EQ(m_fs->removed.size(), 4u) << "each file handled once";
    EXPECT_TRUE(m_fs->removedForGood.empty()) << "the refused permanent run did not take over";
    EXPECT_FALSE(m_list->isRunning());
    EXPECT_TRUE(m_list->data().state.isCompleted());
}

TEST_F(StandardRemoveListTest, OnlyTheItemsWithoutATrashAreAskedAboutAndDeleted)
{
    makeList();
    m_fs->trashStates["/scan/y/c.txt"] = platform::TrashState::blocked;
    const auto asked = m_list->pathsWithoutTrash(RemoveMode::toTrash);
    EXPECT_EQ(asked, (std::vector<std::string>{"/scan/y/c.txt"}));
    EXPECT_TRUE(m_fs->removed.empty()) << "asking starts nothing";
    EXPECT_TRUE(m_list->pathsWithoutTrash(RemoveMode::permanently).empty()) << "no Trash in that mode";
    // The paths that were asked about are passed back as the consent, which is what allows c.txt
    // to be deleted.
    run(RemoveMode::toTrash, asked);
    // `removed` records both kinds of removal, so it holds all 4 files, while `removedForGood`
    // holds only the one deleted outright.
    EXPECT_EQ(m_fs->removed.size(), 4u);
    EXPECT_EQ(m_fs->removedForGood, (std::set<std::string>{"/scan/y/c.txt"})) << "the rest went to the Trash";
}

// A consent removes for good only what has no Trash when the run starts and
// what the user agreed to: a path with a Trash, one whose Trash came back,
// and one without a Trash that the user was not asked about all stay in the
// Trash run.
TEST_F(StandardRemoveListTest, AConsentNeverSendsAnItemPastItsTrash)
{
    makeList();
    m_fs->trashStates["/scan/d.txt"] = platform::TrashState::blocked;
    m_fs->trashStates["/scan/y/c.txt"] = platform::TrashState::blocked;
    EXPECT_EQ(m_list->pathsWithoutTrash(RemoveMode::toTrash).size(), 2u);
    // The state is changed between the question and the start, so the run has to look at the Trash
    // again and can't rely on the earlier answer.
    m_fs->trashStates.erase("/scan/y/c.txt");  // its Trash is back by the start
    run(RemoveMode::toTrash, {"/scan/x/a.txt", "/scan/y/c.txt"});
    EXPECT_TRUE(m_fs->removedForGood.empty()) << "d.txt has no consent, c.txt has its Trash again";
}

TEST_F(StandardRemoveListTest, RemovedFilesLeaveTheTreeAndEveryCategory)
{
    makeList();
    m_fs->failures["/scan/y/c.txt"] = platform::RemovalFailure{platform::RemovalFailureKind::system, EACCES, "busy"};
    // The node is taken before the run, so that it can still be searched for in its folder once
    // the item has left its category.
    const auto a = m_items[0]->content();
    run();
    const auto children = m_x->childrenArray();
    EXPECT_EQ(std::find(children.begin(), children.end(), a), children.end()) << "a.txt left its folder";
    ASSERT_EQ(m_category->items.size(), 1u);
    EXPECT_EQ(m_category->items[0]->content()->path(), "/scan/y/c.txt");
    ASSERT_EQ(m_otherCategory->items.size(), 1u) << "the other category lost the same files";
    EXPECT_EQ(m_otherCategory->items[0]->content()->path(), "/scan/y/c.txt");
    // The failed file keeps its tick, which is why a later run can pick it up again.
    EXPECT_EQ(m_category->bag->selectedCount(), 1u);
}

TEST_F(StandardRemoveListTest, CheckAllAndUncheckAllReachTheCategory)
{
    makeList();
    // Unchecking goes through the request and checking through the list itself. Both have to
    // change the category's own count, from 4 to 0 and back to 4.
    std::make_shared<DeselectAllItemsOfRemoveListRequest>(m_list->tracker())->performBlock()();
    EXPECT_FALSE(m_list->hasSelectedItem());
    EXPECT_EQ(m_category->bag->selectedCount(), 0u);
    m_list->selectAll();
    EXPECT_TRUE(m_list->isAllItemsSelected());
    EXPECT_EQ(m_category->bag->selectedCount(), 4u);
}

}  // namespace
}  // namespace tdl::removal
