/*
 * Drives the remove sheet's presenter through a harness and reads back its totals, rows, title and
 * questions. A click or a key only asks for something; the test then plays the model by publishing
 * a row, reporting a state or calling the completion that the listener stored, and reads the sheet
 * again. That split lets a test look at the sheet between request and answer, give an empty
 * answer, or answer after the presenter is gone. Three files in the plain view mode are the
 * starting point.
 */
#include "ui/removal/sheet/RemoveSheetHarness.h"

#include "ui/removal/presenters/RemoveTablePresenterImpl.h"

#include <gtest/gtest.h>

using namespace tdl;
using namespace tdl::uitest;
using displaylists::BaseListDisplayItem;
using displaylists::FolderDisplayItem;
using displaylists::RemoveResultGroupItem;
using model::ContinuousUnfailableActionState;
using removal::RemoveItemState;
using removal::RemoveListView;

namespace {

// What the outline shows: one line per row, indented by level.
std::vector<std::string> shownRows(RemoveSheetHarness& h)
{
    std::vector<std::string> lines;
    auto& outline = h.outline();
    for (int row = 0; row < outline.numberOfRows(); ++row) {
        const auto item = outline.itemAtRow(row);
        // Two spaces for each level, so a file at level 1 starts with two and one at level 4 with
        // eight.
        std::string text(static_cast<std::size_t>(2 * outline.levelForItem(item.get())), ' ');
        if (const auto file = std::dynamic_pointer_cast<displaylists::RemoveItem>(item))
            text += file->url();
        else if (const auto folder = std::dynamic_pointer_cast<FolderDisplayItem>(item))
            text += "[" + folder->path() + "]";
        else if (const auto group = std::dynamic_pointer_cast<RemoveResultGroupItem>(item))
            text += "== " + group->title();
        // An item of none of the three types still adds a line, of spaces alone, so it upsets the
        // comparison instead of vanishing from it.
        lines.push_back(text);
    }
    return lines;
}

}  // namespace

TEST(RemovePresenter, TheTotalsFollowTheStateOfTheList)
{
    RemoveSheetHarness h;
    EXPECT_EQ(h.sizeText(), QStringLiteral("1 KB Selected"));
    EXPECT_EQ(h.countText(), QStringLiteral("3 Files Selected"));
    h.report(ContinuousUnfailableActionState::inProgress(0.1));
    EXPECT_EQ(h.sizeText(), QStringLiteral("1 KB Removing"));
    EXPECT_EQ(h.countText(), QStringLiteral("3 Files Removing"));
    // The figures change before the report that brings them to the labels. A count of 1 must also
    // switch the wording to the singular, "1 File".
    h.list->size = 400;
    h.list->count = 1;
    h.report(ContinuousUnfailableActionState::completed(), 1, 2);
    EXPECT_EQ(h.sizeText(), QStringLiteral("400 B Removed"));
    EXPECT_EQ(h.countText(), QStringLiteral("1 File Removed"));
    // A change that leaves the sheet without a list: no data, the count kept.
    h.presenter->updateCounters(nullptr);
    EXPECT_EQ(h.sizeText(), QStringLiteral("0 B No Data"));
    EXPECT_EQ(h.countText(), QStringLiteral("1 File Removed"));
}

TEST(RemovePresenter, TheThreeViewModesShowTheSameListRebuiltByTheListener)
{
    RemoveSheetHarness h;
    EXPECT_EQ(shownRows(h),
              (std::vector<std::string>{"/home/ann/a/x/one.jpg", "/home/ann/a/y/two.jpg", "/home/ann/a/y/three.txt"}));
    EXPECT_EQ(h.outline().indentationPerLevel(), 0);
    struct Case {
        RemoveListView mode;
        std::vector<std::string> rows;
        int indentation;
    };
    // The same three files appear in each mode. Folders adds one header for each directory that
    // holds files, while outline adds the parents too, which moves one.jpg from level 1 to level
    // 4. The plain mode comes last, so the indentation has to return from 15 to 0.
    const Case cases[] = {
        {RemoveListView::folders,
         {"[/home/ann/a/x]", "  /home/ann/a/x/one.jpg", "[/home/ann/a/y]", "  /home/ann/a/y/two.jpg",
          "  /home/ann/a/y/three.txt"},
         15},
        {RemoveListView::outline,
         {"[/home]", "  [/home/ann]", "    [/home/ann/a]", "      [/home/ann/a/x]", "        /home/ann/a/x/one.jpg",
          "      [/home/ann/a/y]", "        /home/ann/a/y/two.jpg", "        /home/ann/a/y/three.txt"},
         15},
        {RemoveListView::plane, {"/home/ann/a/x/one.jpg", "/home/ann/a/y/two.jpg", "/home/ann/a/y/three.txt"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        h.click(h.sheet().viewModeSegment(c.mode));
        ASSERT_FALSE(h.listener->completions.empty());
        EXPECT_EQ(h.listener->asked.back(), c.mode);
        // The click has only stored a completion; calling it with a list built for the asked mode
        // is what changes the rows.
        h.listener->completions.back()(h.makeList(c.mode));
        EXPECT_EQ(shownRows(h), c.rows);
        EXPECT_EQ(h.outline().indentationPerLevel(), c.indentation) << "the mode is set before the rows are built";
        EXPECT_TRUE(h.sheet().viewModeSegment(c.mode)->isChecked());
    }
}

TEST(RemovePresenter, AViewModeAnswerOfNothingOrWithoutListenersChangesNothing)
{
    RemoveSheetHarness h;
    // The representation itself is kept for comparison, so even a new one with equal rows would
    // count as a change.
    const auto before = h.presenter->viewController()->viewRepresentation();
    h.click(h.sheet().viewModeSegment(RemoveListView::folders));
    h.listener->completions.back()(nullptr);
    EXPECT_EQ(h.presenter->viewController()->viewRepresentation(), before);
    h.presenter->listeners().remove(h.listener.get());
    h.click(h.sheet().viewModeSegment(RemoveListView::outline));
    // With its listener removed the presenter has nobody to ask, so the one request is still that
    // of the folders click.
    EXPECT_EQ(h.listener->asked.size(), 1u);
    // An answer that comes after the sheet went is dropped.
    auto late = h.listener->completions.back();
    h.presenter.reset();
    // There is no sheet left to compare with; the test passes by getting through this call without
    // touching the destroyed presenter.
    late(h.makeList(RemoveListView::plane));
}

TEST(RemovePresenter, ReturnUnticksAndTicksARowThroughTheModel)
{
    RemoveSheetHarness h;
    h.presenter->sheetDidAppear();
    auto& outline = h.outline();
    outline.selectRow(1);
    QTest::keyClick(&outline, Qt::Key_Return);
    // A vector of one element, false: a single request, to untick.
    ASSERT_EQ(h.rows[1]->requestedSelection, std::vector<bool>{false});
    EXPECT_TRUE(h.rows[1]->isSelected()) << "the row shows the model's value";
    // The model's answer: the row and the list's figures.
    h.rows[1]->publishSelection(false);
    // The list's figures are set to match the unticked row, two files of three, and reach the
    // labels with the announcement.
    h.list->allSelected = false;
    h.list->count = 2;
    h.list->size = 700;
    h.list->announce();
    EXPECT_EQ(h.countText(), QStringLiteral("2 Files Selected"));
    EXPECT_TRUE(h.sheet().selectButton()->isEnabled());
    QTest::keyClick(&outline, Qt::Key_Return);
    // The row was published as unticked in between, so the second Return asks for the opposite,
    // true.
    EXPECT_EQ(h.rows[1]->requestedSelection, (std::vector<bool>{false, true}));
}

TEST(RemovePresenter, ARunEndsWithTheResultsUnderRemovedAndNotRemoved)
{
    RemoveSheetHarness h;
    h.click(h.sheet().buttonRight());
    h.report(ContinuousUnfailableActionState::inProgress(0.5));
    // The bar counts in thousandths: 0.5 of the run is 500.
    EXPECT_EQ(h.sheet().progressBar()->value(), 500);
    h.rows[0]->setState(RemoveItemState::removed());
    h.rows[1]->setState(RemoveItemState::failed(std::nullopt));
    h.rows[2]->setState(RemoveItemState::removed());
    h.list->size = 700;
    h.list->count = 2;
    h.report(ContinuousUnfailableActionState::completed(), 2, 1);
    EXPECT_EQ(h.title(), QStringLiteral("2 files were moved to the Trash"));
    h.settle();
    // The sheet asks for the list again, in its mode, and shows the answer.
    ASSERT_EQ(h.listener->asked, std::vector<RemoveListView>{RemoveListView::plane});
    // The answer carries the end of the run and its figures itself, so the totals checked below
    // agree with the list the sheet now shows.
    auto results = h.makeList(RemoveListView::plane);
    results->runState = ContinuousUnfailableActionState::completed();
    results->removed = 2;
    results->failed = 1;
    results->size = 700;
    results->count = 2;
    h.listener->completions.back()(results);
    // The failed group comes first although the first file was removed. Within a group the files
    // keep the list's order, one.jpg before three.txt.
    EXPECT_EQ(shownRows(h),
              (std::vector<std::string>{"== Not Removed", "  /home/ann/a/y/two.jpg", "== Removed",
                                        "  /home/ann/a/x/one.jpg", "  /home/ann/a/y/three.txt"}));
    EXPECT_EQ(h.sizeText(), QStringLiteral("700 B Removed"));
    EXPECT_EQ(h.countText(), QStringLiteral("2 Files Removed"));
    h.settle();
    // The answer is itself a completed list. If showing it counted as a new end of a run, each
    // answer would set off the next request.
    EXPECT_EQ(h.listener->asked.size(), 1u) << "the finished state is reported once";
}

// The model hands a retry only the failed rows; the sheet's question counts
// the same rows as the run.
TEST(RemovePresenter, ARetryIsAboutTheFailedRowsOnly)
{
    RemoveSheetHarness h;
    h.rows[0]->setState(RemoveItemState::removed());
    h.rows[1]->setState(RemoveItemState::failed(std::nullopt));
    h.rows[2]->setState(RemoveItemState::failed(std::nullopt));
    h.list->rebuild();
    h.report(ContinuousUnfailableActionState::completed(), 1, 2);
    // Of the three rows one is already removed and two failed. With two.jpg named here, one row is
    // left for the Trash, hence "the other item"; counting the removed row too would leave two.
    h.list->withoutTrash = {"/home/ann/a/y/two.jpg"};
    h.click(h.sheet().buttonRight());  // Retry
    h.settle();
    ASSERT_EQ(h.alerts->shown.size(), 1u);
    EXPECT_NE(h.alerts->shown[0].alert.informativeText.find("The other item is moved to the Trash."), std::string::npos)
        << h.alerts->shown[0].alert.informativeText;
    // Answering the question with 1 lets the run go ahead, which shows as one recorded start.
    h.alerts->shown[0].completion(1);
    ASSERT_EQ(h.list->starts.size(), 1u);
}

TEST(RemovePresenter, CloseGoesThroughTheContainerAndDoesNothingWithoutOne)
{
    struct Container final : ui::SheetContainerPresenter {
        bool presentSheet(std::shared_ptr<ui::SheetPresenter>, std::function<void(bool)>) override { return false; }
        bool dismissSheet() override
        {
            ++dismissed;
            return true;
        }
        const std::shared_ptr<ui::SheetPresenter>& sheetPresenter() const override { return none; }
        int dismissed = 0;
        // sheetPresenter() returns a reference, so the empty pointer has to be a member that
        // outlives the call.
        std::shared_ptr<ui::SheetPresenter> none;
    } container;
    RemoveSheetHarness h;
    h.click(h.sheet().buttonLeft());  // Cancel, no container yet
    h.presenter->setParentPresenter(&container);
    h.click(h.sheet().buttonLeft());
    // One and not two: the click made before there was a container is dropped, not saved up for
    // later.
    EXPECT_EQ(container.dismissed, 1);
    // The presenter was given a plain pointer to a local object, so it is taken back before the
    // test ends.
    h.presenter->setParentPresenter(nullptr);
}
