// The remove sheet over a real remove list and its display items: the model
// queue and the main queue are run by hand, the removal goes to a fake file
// system.

#include "displaylists/removal/RemoveItem.h"
#include "displaylists/removal/RemoveResultNodes.h"
#include "displaylists/removal/StandardRemoveListDisplayItem.h"
#include "removal/RemoveListTestWorld.h"
#include "support/ModelQueuePerformer.h"
#include "ui/removal/RemovePresenterFactory.h"
#include "ui/removal/presenters/RemovePresenterImpl.h"
#include "ui/removal/presenters/RemoveTablePresenterImpl.h"
#include "ui/removal/sheet/RemoveViewController.h"
#include "ui/support/UiTestApplication.h"
#include "ui/views/buttons/CustomButton.h"
#include "ui/views/outline/CommonOutlineView.h"

#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include <set>

namespace tdl::uitest {
namespace {

using namespace std::chrono_literals;
using displaylists::StandardRemoveListDisplayItem;
using removal::RemoveListView;

using testsupport::ModelQueuePerformer;

// The selection-state bar's part: the list rebuilt in the asked mode, as
// the update request answers.
class RebuildingListener final : public ui::RemovePresenterListener {
public:
    explicit RebuildingListener(std::shared_ptr<removal::StandardRemoveList> list) : m_list(std::move(list)) {}
    void removeListViewModeChanged(
        RemoveListView viewMode,
        std::function<void(std::shared_ptr<displaylists::RemoveViewRepresentation>)> completion) override
    {
        ++asked;
        // The mode is set before the snapshot is taken, or the answer would show the list in its
        // former mode.
        m_list->setViewMode(static_cast<int>(viewMode));
        // Answers inside the request itself, with a new display item each time, so the sheet has
        // its new list before the call returns.
        completion(StandardRemoveListDisplayItem::create(m_list->displaySnapshot()));
    }
    // Lets a test tell that the end of a run led to exactly one request.
    int asked = 0;

private:
    std::shared_ptr<removal::StandardRemoveList> m_list;
};

// Bases are built in the order written and members after them, so the application and the list
// world are ready before the performer, the listener and the presenter. Destruction runs the other
// way round.
class RemoveSheetOverTheModel : public ::testing::Test,
                                public WithApplication,
                                protected removal::test::RemoveListWorld {
protected:
    RemoveSheetOverTheModel() { m_world.center->setActionPerformer(m_performer); }
    ~RemoveSheetOverTheModel() override
    {
        // The presenter goes first and the queues are emptied after it, so tasks it left behind
        // run without it but while the queues and the list's world still exist.
        m_presenter.reset();
        settle();
    }

    void open()
    {
        // The list has to come first, since both the listener and the sheet's display item are
        // made from m_list.
        makeList();
        m_listener = std::make_shared<RebuildingListener>(m_list);
        // No alert presenter is handed in; the removals in these tests get by without a question.
        // The factory's result is cast because the tests use members of the concrete presenter.
        m_presenter = std::dynamic_pointer_cast<ui::RemovePresenterImpl>(
            ui::createRemovePresenter({m_world.mainQueue, nullptr, foundation::SettingsStore::standard(),
                                       std::make_shared<ui::AppRemoveModelGateway>(m_world.mainQueue)}));
        m_presenter->listeners().add(m_listener);
        m_presenter->setRemoveList(StandardRemoveListDisplayItem::create(m_list->displaySnapshot()));
        sheet().resize(760, 560);
        sheet().show();
        settle();
    }
    // Runs both queues, their delayed tasks included, until neither has
    // anything left (bounded, so a task that keeps reposting fails the test).
    void settle()
    {
        // Both queues are looked at in each round, because a task on one may post to the other. A
        // round moves each queue on by one second, so 100 rounds give delayed tasks 100 seconds of
        // queue time to come due.
        for (int round = 0; m_executor->pendingCount() > 0 || m_world.mainQueue->pendingCount() > 0; ++round) {
            // A failed assertion leaves only this helper; the test that called it goes on, with
            // the failure recorded.
            ASSERT_LT(round, 100) << "the queues never settle";
            m_executor->advanceBy(1s);
            m_world.mainQueue->advanceBy(1s);
        }
    }
    ui::RemoveViewController& sheet() { return *m_presenter->viewController(); }
    // The outline's rows: headers, folders and files by path.
    std::vector<std::string> shownRows()
    {
        std::vector<std::string> rows;
        auto& outline = m_presenter->tablePresenter().outlineView();
        for (int row = 0; row < outline.numberOfRows(); ++row) {
            // An item that is neither a file nor a result header adds no line, so the row counts
            // in the tests cover those two kinds.
            const auto item = outline.itemAtRow(row);
            if (const auto file = std::dynamic_pointer_cast<displaylists::RemoveItem>(item))
                rows.push_back(file->url());
            else if (const auto group = std::dynamic_pointer_cast<displaylists::RemoveResultGroupItem>(item))
                rows.push_back(group->title() + ":");
        }
        return rows;
    }

    // The initialiser reads m_executor and m_world from a base class, which is complete by then.
    // The constructor's body can therefore hand over a finished performer.
    std::shared_ptr<ModelQueuePerformer> m_performer =
        std::make_shared<ModelQueuePerformer>(m_executor, m_world.center);
    std::shared_ptr<RebuildingListener> m_listener;
    std::shared_ptr<ui::RemovePresenterImpl> m_presenter;
};

TEST_F(RemoveSheetOverTheModel, AFailedRowIsRetriedAloneAndTheSheetClosesOnlyAfterTheRun)
{
    open();
    EXPECT_EQ(sheet().viewTitle()->text(), QStringLiteral("Confirm Removal"));
    // Only this one of the four files is set to fail, so the first run ends with three removed and
    // one left for the retry.
    m_fs->failures["/scan/y/c.txt"] = platform::RemovalFailure{platform::RemovalFailureKind::system, EACCES, "denied"};
    QTest::mouseClick(sheet().buttonRight(), Qt::LeftButton);  // Remove
    // Looked at before the queues run: the click alone has to lock the sheet, ahead of the model's
    // first report.
    EXPECT_FALSE(m_presenter->canDismissSheet());
    settle();
    EXPECT_EQ(sheet().viewTitle()->text(), QStringLiteral("3 files were moved to the Trash"));
    EXPECT_EQ(m_listener->asked, 1) << "the finished sheet asked for the results";
    const auto rows = shownRows();
    // Two headers and four files make six rows.
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(std::vector<std::string>(rows.begin(), rows.begin() + 3),
              (std::vector<std::string>{"Not Removed:", "/scan/y/c.txt", "Removed:"}));
    // Compared as a set, so the order of the files below the header does not matter here.
    EXPECT_EQ(std::set<std::string>(rows.begin() + 3, rows.end()),
              (std::set<std::string>{"/scan/d.txt", "/scan/x/a.txt", "/scan/x/b.txt"}));
    EXPECT_TRUE(m_presenter->canDismissSheet());

    m_fs->failures.clear();
    // Emptied so that it holds the files of the retry alone when it is checked.
    m_fs->removed.clear();
    QTest::mouseClick(sheet().buttonRight(), Qt::LeftButton);  // Retry
    EXPECT_FALSE(m_presenter->canDismissSheet());
    settle();
    EXPECT_EQ(m_fs->removed, (std::vector<std::string>{"/scan/y/c.txt"})) << "only the failed row again";
    // The title adds up both runs, three files and then one, and does not speak of the retry only.
    EXPECT_EQ(sheet().viewTitle()->text(), QStringLiteral("4 files were moved to the Trash"));
    EXPECT_EQ(sheet().buttonRight()->title(), QStringLiteral("Close"));
    EXPECT_TRUE(m_presenter->canDismissSheet());
}

TEST_F(RemoveSheetOverTheModel, AnUntickedRowIsLeftAlone)
{
    open();
    auto& outline = m_presenter->tablePresenter().outlineView();
    // Untick /scan/x/b.txt with Return on its row.
    for (int index = 0; index < outline.numberOfRows(); ++index) {
        // The row is found by its path, so the test does not depend on where the list puts it.
        const auto file = std::dynamic_pointer_cast<displaylists::RemoveItem>(outline.itemAtRow(index));
        if (file && file->url() == "/scan/x/b.txt")
            outline.selectRow(index);
    }
    outline.setFocus();
    QTest::keyClick(&outline, Qt::Key_Return);
    // The untick goes to the model through the queues, so they are run before the removal is
    // started.
    settle();
    // This is the item behind /scan/x/b.txt in the list's source, so the untick has gone past the
    // sheet's own row.
    EXPECT_FALSE(m_items[1]->isSelected()) << "the category page follows";
    QTest::mouseClick(sheet().buttonRight(), Qt::LeftButton);
    settle();
    EXPECT_EQ(std::set<std::string>(m_fs->removed.begin(), m_fs->removed.end()),
              (std::set<std::string>{"/scan/d.txt", "/scan/x/a.txt", "/scan/y/c.txt"}));
    EXPECT_EQ(sheet().viewTitle()->text(), QStringLiteral("3 files were moved to the Trash"));
}

}  // namespace
}  // namespace tdl::uitest
