/*
 * These tests drive the remove sheet's list from the display side and check it against the model
 * behind it. Each test makes the world's list, takes a display item from a fresh snapshot, acts
 * through that item or on the model's rows, and then runs the queues by hand. A request travels
 * over the model queue, and the answer comes back over the main queue. Stopping between the two
 * shows which side already knows of a change. The expected numbers rest on the four files under
 * /scan that makeList provides.
 */
#include "displaylists/removal/StandardRemoveListDisplayItem.h"

#include "RemoveStructureText.h"
#include "SheetRequests.h"
#include "displaylists/removal/RemoveDisplayItem.h"
#include "removal/RemoveListTestWorld.h"
#include "support/ModelQueuePerformer.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tdl::displaylists {
namespace {

using namespace std::chrono_literals;
using removal::RemoveListView;
using removal::RemoveMode;
using testing::describe;

using testsupport::ModelQueuePerformer;

// One object can listen to the whole list and to a single row at once. The two counters stay
// apart, so a test can tell a row's announcement from the list's.
class CountingListener final : public RemoveViewRepresentationListener, public RemoveItemListener {
public:
    void representationDidChange() override { ++representationChanges; }
    void removeItemChanged(RemoveItem&) override { ++rowChanges; }
    int representationChanges = 0;
    int rowChanges = 0;
};

// A category's remove list with the model queue and the main queue both run
// by hand; the display items are made as the requests make them, from the
// list's snapshot.
class StandardRemoveListDisplayItemTest : public ::testing::Test, protected removal::test::RemoveListWorld {
protected:
    // The base world is built first, so its executor and center already exist when m_performer is
    // made from them. From here on the center's actions wait in m_executor until a test runs it.
    StandardRemoveListDisplayItemTest() { m_world.center->setActionPerformer(m_performer); }
    // This body runs before the members and the base world are destroyed, so work still queued
    // finds them alive.
    ~StandardRemoveListDisplayItemTest() override { settle(); }

    // As GetRemoveListRequest and UpdateRemoveListRequest answer.
    std::shared_ptr<StandardRemoveListDisplayItem> representation()
    {
        // Each call takes a new snapshot. Whatever the snapshot is to show, such as a view mode or
        // the result of a run, has to be in the list before the call.
        return StandardRemoveListDisplayItem::create(m_list->displaySnapshot());
    }
    // Runs both queues until neither has anything left, the model's delayed
    // flushes included.
    void settle()
    {
        // Work on one queue may post to the other, so the loop ends only when both are empty after
        // the same round. Time moves on by a second per round because delayed work would otherwise
        // stay pending.
        while (m_executor->pendingCount() > 0 || m_world.mainQueue->pendingCount() > 0) {
            m_executor->advanceBy(1s);
            m_world.mainQueue->runUntilIdle();
        }
    }
    std::shared_ptr<RemoveItem> shownRow(StandardRemoveListDisplayItem& shown, const std::string& path)
    {
        // Asking for the rows is also what makes them on first use, so the moment of the first
        // call matters to tests about early changes. The path must equal the row's url exactly.
        for (const auto& found : testing::rowsOf(*shown.removeList()))
            if (found->url() == path)
                return found;
        return nullptr;
    }

    std::shared_ptr<ModelQueuePerformer> m_performer =
        std::make_shared<ModelQueuePerformer>(m_executor, m_world.center);
    std::shared_ptr<CountingListener> m_listener = std::make_shared<CountingListener>();
};

TEST_F(StandardRemoveListDisplayItemTest, ARowUncheckedThroughItsDisplayItemShowsOnlyWhatTheModelPublished)
{
    makeList();
    auto shown = representation();
    shown->listeners().add(m_listener);
    EXPECT_EQ(shown->totalCount(), 4);
    EXPECT_TRUE(shown->isAllItemsSelected());
    auto b = shownRow(*shown, "/scan/x/b.txt");
    ASSERT_NE(b, nullptr);
    // The row's listener joins only after this, so its counter starts at 0 and the single change
    // expected below is the one made by unchecking.
    settle();  // the rows' first announcement
    b->listeners().add(m_listener);

    testing::setRowSelected(*b, false);
    EXPECT_TRUE(b->isSelected()) << "nothing changes before the model has it";
    // Only the model queue runs here. The model's row and the category's item are already
    // unchecked while the shown row still waits for the main queue.
    m_executor->runUntilIdle();
    EXPECT_FALSE(row("/scan/x/b.txt")->isSelected());
    EXPECT_FALSE(m_items[1]->isSelected()) << "the category page follows";
    EXPECT_TRUE(b->isSelected()) << "published, not yet delivered";
    EXPECT_EQ(m_listener->rowChanges, 0);
    m_world.mainQueue->runUntilIdle();
    EXPECT_FALSE(b->isSelected());
    EXPECT_EQ(m_listener->rowChanges, 1);
    // The listener has been on the list since before the first settle, so earlier announcements
    // may be counted too and only a lower bound can hold.
    EXPECT_GE(m_listener->representationChanges, 1);
    EXPECT_EQ(shown->totalCount(), 3);
    EXPECT_EQ(shown->totalSize(), 300);
    EXPECT_FALSE(shown->isAllItemsSelected());
    EXPECT_TRUE(shown->hasSelectedItem());

    testing::setAllSelected(*shown, false);
    settle();
    EXPECT_FALSE(shown->hasSelectedItem());
    EXPECT_EQ(m_category->bag->selectedCount(), 0u);
    for (const auto& shownRowItem : testing::rowsOf(*shown->removeList()))
        EXPECT_FALSE(shownRowItem->isSelected()) << shownRowItem->url();
    testing::setAllSelected(*shown, true);
    settle();
    EXPECT_TRUE(shown->isAllItemsSelected());
    EXPECT_TRUE(b->isSelected());
}

TEST_F(StandardRemoveListDisplayItemTest, AChangeMadeBeforeTheRowsExistStillReachesThem)
{
    makeList();
    auto shown = representation();  // the snapshot: every row checked
    // The model changes a row and delivers it while the sheet has no rows yet.
    row("/scan/y/c.txt")->setIsSelected(false);
    // Publishes the change at once instead of waiting for the delayed flush, so the main queue can
    // deliver it before any row is made.
    m_world.center->flushChangedContent();
    m_world.mainQueue->runUntilIdle();

    auto c = shownRow(*shown, "/scan/y/c.txt");
    EXPECT_TRUE(c->isSelected()) << "made from the snapshot";
    settle();
    EXPECT_FALSE(c->isSelected()) << "the rows asked the model once more";
    EXPECT_EQ(shown->totalCount(), 3) << "the list observed its id from the snapshot on";
}

TEST_F(StandardRemoveListDisplayItemTest, TheThreeViewModesOfOneList)
{
    makeList();
    struct Case {
        RemoveListView mode;
        std::vector<std::string> expected;
    };
    // The same four files in three shapes: sorted by path, one heading per folder at a single
    // level, and nested folders. In the outline the subfolders come before the folder's own files,
    // which puts /scan/d.txt last.
    const std::vector<Case> cases{
        {RemoveListView::plane, {"/scan/d.txt", "/scan/x/a.txt", "/scan/x/b.txt", "/scan/y/c.txt"}},
        {RemoveListView::folders,
         {"[/scan]", "  /scan/d.txt", "[/scan/x]", "  /scan/x/a.txt", "  /scan/x/b.txt", "[/scan/y]",
          "  /scan/y/c.txt"}},
        {RemoveListView::outline,
         {"[/scan]", "  [/scan/x]", "    /scan/x/a.txt", "    /scan/x/b.txt", "  [/scan/y]", "    /scan/y/c.txt",
          "  /scan/d.txt"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        m_list->setRemoveListView(c.mode);  // as UpdateRemoveListRequest does
        auto shown = representation();
        EXPECT_EQ(shown->viewMode(), c.mode);
        EXPECT_EQ(describe(*shown->removeList()), c.expected);
        EXPECT_EQ(shown->removeList(), shown->removeList()) << "made once";
        shown->setViewMode(RemoveListView::plane);
        EXPECT_EQ(m_list->removeListView(), c.mode) << "the display item's mode is its own field";
    }
}

TEST_F(StandardRemoveListDisplayItemTest, ARunsResultsStandUnderNotRemovedThenRemoved)
{
    makeList();
    m_list->setRemoveListView(RemoveListView::folders);
    auto before = representation();
    before->listeners().add(m_listener);
    auto c = shownRow(*before, "/scan/y/c.txt");
    // One file of four is refused, so the run ends with 1 failed and 3 removed, and the totals
    // below count the removed three.
    m_fs->failures["/scan/y/c.txt"] = platform::RemovalFailure{platform::RemovalFailureKind::system, EACCES, "denied"};
    testing::startRemove(*before, RemoveMode::toTrash, {});
    settle();

    EXPECT_TRUE(before->state().isCompleted());
    EXPECT_EQ(before->failedToRemoveItemsCount(), 1);
    EXPECT_EQ(before->successfullyRemovedItemsCount(), 3);
    EXPECT_EQ(before->totalCount(), 3);
    EXPECT_EQ(before->totalSize(), 300);
    EXPECT_GE(m_listener->representationChanges, 2) << "told of the run's progress";
    EXPECT_TRUE(c->state().isFailed()) << "the rows follow the run";
    ASSERT_TRUE(c->state().error.has_value());
    EXPECT_EQ(describe(*before->removeList()).front(), "[/scan]") << "the arrangement stays as it was made";

    m_list->setViewMode(static_cast<int>(RemoveListView::folders));  // the sheet asks anew
    auto after = representation();
    // The mode is still folders, now one level deeper under the result headings. The failed group
    // comes first, and a folder appears only where it has files of that result.
    EXPECT_EQ(describe(*after->removeList()),
              (std::vector<std::string>{"Not Removed:", "  [/scan/y]", "    /scan/y/c.txt", "Removed:", "  [/scan]",
                                        "    /scan/d.txt", "  [/scan/x]", "    /scan/x/a.txt", "    /scan/x/b.txt"}));

    // Retry: only the failed row is handed to the file system again.
    m_fs->failures.clear();
    // Emptying the record leaves only what the retry hands over. Otherwise the three paths of the
    // first run would be in it as well.
    m_fs->removed.clear();
    testing::startRemove(*after, RemoveMode::toTrash, {});
    settle();
    EXPECT_EQ(m_fs->removed, (std::vector<std::string>{"/scan/y/c.txt"}));
    EXPECT_EQ(after->successfullyRemovedItemsCount(), 4);
    EXPECT_EQ(after->failedToRemoveItemsCount(), 0);
    EXPECT_TRUE(shownRow(*after, "/scan/y/c.txt")->state().isRemoved());
}

TEST_F(StandardRemoveListDisplayItemTest, ARunWhereEveryRowFailedShowsNoHeader)
{
    makeList();
    for (const auto& item : m_list->kernelItems())
        m_fs->failures[item->url()] = platform::RemovalFailure{platform::RemovalFailureKind::system, EACCES, "x"};
    // The display item is a temporary and is gone after this statement. The run must still finish
    // in settle without it.
    testing::startRemove(*representation(), RemoveMode::toTrash, {});
    settle();
    m_list->setRemoveListView(RemoveListView::plane);
    auto shown = representation();
    EXPECT_EQ(shown->failedToRemoveItemsCount(), 4);
    EXPECT_EQ(describe(*shown->removeList()),
              (std::vector<std::string>{"/scan/d.txt", "/scan/x/a.txt", "/scan/x/b.txt", "/scan/y/c.txt"}));
}

TEST_F(StandardRemoveListDisplayItemTest, ASecondStartFromTheSameDisplayItemIsRefused)
{
    makeList();
    auto shown = representation();
    testing::startRemove(*shown, RemoveMode::toTrash, {});
    // Both starts are made before settle runs either queue, so the second one meets a run that was
    // asked for but not yet carried out.
    testing::startRemove(*shown, RemoveMode::permanently, {"/scan/d.txt"});
    settle();
    // Sorted as a copy, because the order in which files are removed is not part of this test.
    auto removed = m_fs->removed;
    std::sort(removed.begin(), removed.end());
    EXPECT_EQ(removed, (std::vector<std::string>{"/scan/d.txt", "/scan/x/a.txt", "/scan/x/b.txt", "/scan/y/c.txt"}))
        << "each file handled once";
    EXPECT_TRUE(m_fs->removedForGood.empty()) << "the second, permanent start did not take over";
    EXPECT_EQ(shown->successfullyRemovedItemsCount(), 4);
    EXPECT_TRUE(shown->state().isCompleted());
}

TEST_F(StandardRemoveListDisplayItemTest, RemovedFilesLeaveTheTreeAndEveryCategory)
{
    makeList();
    m_fs->failures["/scan/y/c.txt"] = platform::RemovalFailure{platform::RemovalFailureKind::system, EACCES, "busy"};
    testing::startRemove(*representation(), RemoveMode::toTrash, {});
    settle();
    std::vector<std::string> left;
    for (const auto& node : m_root->childrenDeepArray())
        left.push_back(node->path());
    std::sort(left.begin(), left.end());
    // Folders stay even when emptied: /scan/x has lost both of its files and is still listed.
    EXPECT_EQ(left, (std::vector<std::string>{"/scan/x", "/scan/y", "/scan/y/c.txt"}))
        << "the removed files left the tree";
    // The size is asserted first because the next line indexes into the vector.
    ASSERT_EQ(m_category->items.size(), 1u);
    EXPECT_EQ(m_category->items[0]->content()->path(), "/scan/y/c.txt");
    ASSERT_EQ(m_otherCategory->items.size(), 1u) << "the other category lost the same files";
    EXPECT_EQ(m_otherCategory->items[0]->content()->path(), "/scan/y/c.txt");
}

}  // namespace
}  // namespace tdl::displaylists
