/*
 * Exercises the grouped category pages as a user would, with real Qt widgets in a shown window and
 * a fake model that records requests until a test answers them. A test builds a GroupedPage, opens
 * it with groups, waits for the delayed choice of a group and then answers the files request this
 * causes. After that it clicks, types or calls the page, and compares what the model, the alerts
 * and the responder recorded. The order matters: files can be answered only once a group has been
 * chosen and its request is waiting.
 */
#include "ui/pages/GroupListWithFileListPresenterImpl.h"

#include "displaylists/items/SameNamesFilesGroupDisplayItem.h"
#include "ui/pages/FilesListWithPreviewPresenterImpl.h"
#include "ui/pages/GroupedCategoryPresenterImpl.h"
#include "ui/pages/bars/SearchBarWithSelectionActionsPresenterImpl.h"
#include "ui/pages/bars/SearchBarWithSelectionActionsViewController.h"
#include "ui/pages/bars/SelectionActionProgressIndicator.h"
#include "ui/pages/empty/EmptyContentPresenterImpl.h"
#include "ui/pages/groupselection/GroupSelectionActionsController.h"
#include "ui/pages/groupselection/GroupSelectionActionsPresenterImpl.h"
#include "ui/pages/list/FileListPresenterImpl.h"
#include "ui/pages/list/GroupListPresenterImpl.h"
#include "ui/views/buttons/CustomButton.h"
#include "ui/views/cells/FileListDisplayItemCellPainter.h"
#include "ui/views/cells/SameNamesFileListDisplayItemCellPainter.h"
#include "ui/views/lists/BaseListDisplayItemOutlineViewController.h"
#include "ui/views/lists/PreviewWindowAccess.h"
#include "ui/views/outline/CommonOutlineView.h"

#include "ui/pages/PageFixture.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace tdl;
using namespace tdl::uitest;
using model::DisplayElement;
using ui::MainMenuActionType;
using ui::ResponderAction;

namespace {

using Row = TestStructure::Item;

// A grouped page, shown in a window as the main window holds it, over the
// keeping gateway.
struct GroupedPage : PageFixture {
    // The presenter comes first because its view goes into the window's layout. The window is
    // really shown and activated, since the tests check keyboard focus and click at positions
    // taken from laid-out rows.
    explicit GroupedPage(DisplayElement element)
    {
        presenter = makeGroupedPage(element);
        window.resize(1100, 700);
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(presenter->view());
        window.show();
        // Qt reports a focus widget only for the active window, so without this the hasFocus()
        // checks could fail even when the page moves focus correctly.
        QApplication::setActiveWindow(&window);
    }
    // Lets go of the presenter while the window is still alive. Members are destroyed in reverse
    // order of declaration, so otherwise the window would go first and delete the page's child
    // widgets while the presenter was still held.
    ~GroupedPage() { presenter.reset(); }

    ui::GroupListWithFileListPresenterImpl& page() { return presenter->page(); }
    ui::FilesListWithPreviewPresenterImpl& files() { return page().filesListWithPreviewPresenter(); }
    // The cast is to a reference, so a page built with another list presenter throws std::bad_cast
    // here instead of handing a bad pointer to the test.
    ui::CommonOutlineView& groupOutline()
    {
        auto& list = dynamic_cast<ui::GroupListPresenterImpl&>(page().groupListPresenter());
        return *list.listPresenter().controller()->outlineView();
    }
    ui::BaseListDisplayItemOutlineViewController& fileController()
    {
        return *files().fileListPresenter().listPresenter().controller();
    }
    ui::CommonOutlineView& fileOutline() { return *fileController().outlineView(); }
    // Tests compare this pointer with files().view() or emptyView() to tell which of the two
    // states the second pane is in.
    QWidget* secondPane() { return page().layoutPresenter()->secondContainer().currentVisibleView(); }
    QWidget* emptyView() { return static_cast<ui::AtomPresenter&>(*page().emptyPresenter()).view(); }
    // The search bar's one selection button. On the duplicates page a press asks the model to
    // auto-select the category, although the accessor is named for select-all.
    ui::CustomButton& selectionButton()
    {
        return dynamic_cast<ui::SearchBarWithSelectionActionsPresenterImpl&>(*page().searchBarPresenter())
            .viewController()
            .selectAllButton();
    }

    // Configures the page with these groups and lets the first one be chosen.
    void open(std::vector<Row> groups)
    {
        // Answers are collected in a list rather than a single flag, so a test comparing the whole
        // list also notices a second, unwanted answer.
        presenter->configure([this](bool answer) { hasContent.push_back(answer); });
        model->answerStructure(std::make_shared<TestStructure>(std::move(groups)));
        // The structure has to be taken in before the bags are answered: the page asks for a
        // selection summary only when there are groups, as the test for an empty category checks.
        settle();
        model->answerBags(categorySummary);
        // The files request goes out only after the selection delay, so answerFiles() may directly
        // follow open().
        afterSelectionDelay();
    }
    // Answers the latest files request with `rows` (flat) and a summary.
    void answerFiles(std::vector<Row> rows, std::shared_ptr<FakeSelectionBagInfo> summary = nullptr)
    {
        // A request must already be waiting: with none, size() - 1 wraps round to a huge unsigned
        // index. After two requests the index is 1, so the older request 0 stays unanswered.
        model->answerGroupFiles(model->groupFileRequests.size() - 1, std::make_shared<TestStructure>(std::move(rows)),
                                summary ? summary : std::make_shared<FakeSelectionBagInfo>());
        settle();
    }
    // A row without an id yields the value of a default Id, so two such rows would compare as
    // equal.
    std::int64_t idOf(const std::shared_ptr<displaylists::BaseListDisplayItem>& row) const
    {
        return row->rowId().value_or(displaylists::Id{}).value;
    }
    // Gives null for a row that is not a file item; shownFiles() relies on this to skip such rows.
    std::shared_ptr<displaylists::FileItemDisplayImpl> fileRow(int row)
    {
        return std::dynamic_pointer_cast<displaylists::FileItemDisplayImpl>(fileOutline().itemAtRow(row));
    }
    // Paths come in display order, so comparing the result checks the order of the files as well
    // as their presence.
    std::vector<std::string> shownFiles()
    {
        std::vector<std::string> urls;
        for (int row = 0; row < fileOutline().model()->rowCount(); ++row)
            if (auto file = fileRow(row))
                urls.push_back(file->url());
        return urls;
    }
    void clickFileCheckbox(int row)
    {
        auto* cell = dynamic_cast<ui::FileListDisplayItemCellPainter*>(
            fileController().cellPainterForItem(fileOutline().itemAtRow(row)));
        // A failed ASSERT leaves only this helper, not the test that called it; it is here to keep
        // the null painter from being used below.
        ASSERT_NE(cell, nullptr);
        // The painter works out the box from the row's rectangle, which is in viewport
        // coordinates, so the click is sent to the viewport and not to the outline itself.
        QTest::mouseClick(fileOutline().viewport(), Qt::LeftButton, Qt::NoModifier,
                          cell->checkboxRect(fileOutline().rectOfRow(row)).center());
    }

    // Kept as a member so that a test can change it before open() hands it over, or check
    // afterwards that the page holds this very object.
    std::shared_ptr<FakeSelectionBagInfo> categorySummary = std::make_shared<FakeSelectionBagInfo>();
    std::shared_ptr<ui::GroupedCategoryPresenterImpl> presenter;
    QWidget window;
};

const std::vector<DisplayElement> kGroupedCategories = {DisplayElement::duplicateFiles, DisplayElement::sameNameFiles,
                                                        DisplayElement::photosessions};

}  // namespace

TEST(GroupedPage, ACategoryWithoutGroupsAnswersFalseAndAsksForNoSelection)
{
    GroupedPage f(DisplayElement::duplicateFiles);
    // open() is not used here because it would go on to answer a bag request, and the point is
    // that none is made. The false answer has to come from the empty structure alone.
    f.presenter->configure([&](bool answer) { f.hasContent.push_back(answer); });
    f.model->answerStructure(std::make_shared<TestStructure>(std::vector<Row>{}));
    f.settle();
    EXPECT_EQ(f.hasContent, std::vector<bool>{false});
    EXPECT_EQ(f.page().groupsStructure(), nullptr);
    EXPECT_TRUE(f.model->bagRequests.empty());
}

// Shown for the first time, the page chooses the first group without a
// click and fills the second pane with its files; the answer to the
// coordinator comes only once the selection summary reached the bar.
TEST(GroupedPage, TheFirstGroupIsChosenByItselfAndItsFilesAreShown)
{
    for (const auto element : {DisplayElement::duplicateFiles, DisplayElement::photosessions}) {
        SCOPED_TRACE(model::rawValue(element));
        GroupedPage f(element);
        auto first = f.items.group("/home/ann/a.jpg", 2, 0, 2'000'000);
        auto second = f.items.group("/home/ann/b.jpg", 3, 0, 3'000'000);
        f.presenter->configure([&](bool answer) { f.hasContent.push_back(answer); });
        f.model->answerStructure(std::make_shared<TestStructure>(std::vector<Row>{first, second}));
        f.settle();
        // The structure alone, even with two groups in it, must not produce an answer yet; the
        // true arrives only after answerBags() below.
        EXPECT_TRUE(f.hasContent.empty());
        f.model->answerBags(f.categorySummary);
        f.settle();
        EXPECT_EQ(f.hasContent, std::vector<bool>{true});
        EXPECT_EQ(f.page().selectionState(), f.categorySummary);

        f.afterSelectionDelay();
        ASSERT_EQ(f.model->groupFileRequests.size(), 1u);
        // The request's first part is the group's id, which proves that row 0 was chosen and not
        // merely some group.
        EXPECT_EQ(f.model->groupFileRequests[0].first, f.idOf(first));
        f.answerFiles({f.items.file("/home/ann/a.jpg"), f.items.file("/home/ann/Pictures/a.jpg")});
        EXPECT_EQ(f.shownFiles(), (std::vector<std::string>{"/home/ann/a.jpg", "/home/ann/Pictures/a.jpg"}));
        EXPECT_EQ(f.secondPane(), f.files().view());
    }
}

// Choosing A, then B before A's files arrive: only B's files are shown,
// whichever answer comes first.
TEST(GroupedPage, ChoosingAThenBShowsOnlyBsFilesWhateverOrderTheAnswersComeIn)
{
    // open() leaves request 0 waiting for A, and choosing row 1 adds request 1 for B. With
    // bAnswersFirst set they are answered as 1, then 0, so A's stale files arrive last and must
    // not replace B's two paths.
    for (const bool bAnswersFirst : {false, true}) {
        SCOPED_TRACE(bAnswersFirst);
        GroupedPage f(DisplayElement::duplicateFiles);
        auto a = f.items.group("/home/ann/a.iso", 2, 0, 2'000'000);
        auto b = f.items.group("/home/ann/b.iso", 2, 0, 2'000'000);
        f.open({a, b});
        f.groupOutline().selectRow(1);
        f.afterSelectionDelay();
        ASSERT_EQ(f.model->groupFileRequests.size(), 2u);
        EXPECT_EQ(f.model->groupFileRequests[1].first, f.idOf(b));
        // Answers by index because answerFiles() reaches the latest request only, and A's is the
        // older one.
        auto answer = [&](std::size_t index, const std::string& name) {
            f.model->answerGroupFiles(index,
                                      std::make_shared<TestStructure>(std::vector<Row>{
                                          f.items.file("/home/ann/" + name), f.items.file("/home/ann/copy/" + name)}),
                                      std::make_shared<FakeSelectionBagInfo>());
            f.settle();
        };
        if (bAnswersFirst) {
            answer(1, "b.iso");
            answer(0, "a.iso");
        } else {
            answer(0, "a.iso");
            answer(1, "b.iso");
        }
        EXPECT_EQ(f.shownFiles(), (std::vector<std::string>{"/home/ann/b.iso", "/home/ann/copy/b.iso"}));
    }
}

// A chosen group whose files are all filtered away shows the empty state and
// disables the selection button, on every grouped page; files back bring the
// list back.
TEST(GroupedPage, AGroupWithNoFileShownShowsTheEmptyStateAndDisablesTheSelectionButton)
{
    for (const auto element : kGroupedCategories) {
        SCOPED_TRACE(model::rawValue(element));
        GroupedPage f(element);
        // Both arms are wrapped in Row so that the conditional has a single type whichever kind of
        // group the page needs.
        Row group = element == DisplayElement::sameNameFiles
            ? Row(f.items.sameNamesGroup("/home/ann/notes.txt", 2, 0, 2'000))
            : Row(f.items.group("/home/ann/a.jpg", 2, 0, 2'000));
        f.open({group});
        f.answerFiles({f.items.file("/home/ann/a.jpg")});
        EXPECT_EQ(f.secondPane(), f.files().view());
        EXPECT_TRUE(f.selectionButton().isEnabled());

        // Row 0 is already selected, so it is cleared first to make selecting it again a real
        // change. That brings a second files request, which the empty answer below then meets.
        f.groupOutline().clearSelection();
        f.groupOutline().selectRow(0);
        f.afterSelectionDelay();
        f.answerFiles({});
        EXPECT_EQ(f.secondPane(), f.emptyView());
        EXPECT_FALSE(f.selectionButton().isEnabled());
        EXPECT_FALSE(f.page().canPerformMenuAction(MainMenuActionType::autoselect));
    }
}

// The group buttons' and the menu's group items' permissions follow the
// group's summary as the model hands it over; a group that has gone allows
// nothing.
TEST(GroupedPage, GroupPermissionsFollowTheSummaryHandedOverWithTheFiles)
{
    GroupedPage f(DisplayElement::photosessions);
    f.open({f.items.group("/home/ann/a.jpg", 2, 0, 2'000)});
    auto summary = std::make_shared<FakeSelectionBagInfo>();
    // The group can hold 2'000 in all and nothing is ticked yet, so there is something left to
    // select and nothing to deselect.
    summary->max = 2'000;
    f.answerFiles({f.items.file("/home/ann/a.jpg", 1'000), f.items.file("/home/ann/b.jpg", 1'000)}, summary);
    // The first flag goes with deselectInGroup and the third with autoselectInGroup, as the menu
    // checks that follow each comparison show.
    EXPECT_EQ(f.files().groupActions(), (ui::GroupActionPermissions{false, false, true}));
    EXPECT_FALSE(f.page().canPerformMenuAction(MainMenuActionType::deselectInGroup));
    EXPECT_TRUE(f.page().canPerformMenuAction(MainMenuActionType::autoselectInGroup));

    // The ticked size now equals the maximum, 2'000 of 2'000, so the permissions swap. No new
    // files answer is given: the page has to listen to the summary it already holds.
    summary->report(2, 2'000);
    EXPECT_EQ(f.files().groupActions(), (ui::GroupActionPermissions{true, false, false}));
    EXPECT_TRUE(f.page().canPerformMenuAction(MainMenuActionType::deselectInGroup));
    EXPECT_FALSE(f.page().canPerformMenuAction(MainMenuActionType::autoselectInGroup));

    // Passing no summary stands for a group that has gone, and the permissions fall back to their
    // defaults.
    f.files().setFiles(std::make_shared<TestStructure>(std::vector<Row>{}), nullptr, DisplayElement::photosessions);
    EXPECT_EQ(f.files().groupActions(), ui::GroupActionPermissions{});
    // Were the old summary still followed, 0 of 2'000 would switch the third flag on again, as it
    // was at the start.
    summary->report(0, 0);
    EXPECT_EQ(f.files().groupActions(), ui::GroupActionPermissions{}) << "the old group's summary is let go";
}

// The main menu's page actions, per grouped page: what each sends.
TEST(GroupedPage, MenuActionsOfEachGroupedPage)
{
    struct Case {
        DisplayElement element;
        // The count below is how many warnings the action must raise before anything is sent; zero
        // means that it acts at once.
        MainMenuActionType action;
        // Confirm the warning that comes up, if any.
        std::size_t alerts;
        // Ids are not known when the table is written, so a case states only whether the id is the
        // chosen group's. The pair {true, false} means that this group was asked to be deselected.
        std::vector<std::pair<bool, bool>> groupSelections;  // (is the chosen group, select)
        std::size_t selectAllRequests;
        std::size_t deselectAllRequests;
    };
    // The duplicates page's autoselect row expects zeros throughout because its request is
    // recorded in autoSelections, which this table does not count; the zeros show that it never
    // turns into a plain select-all.
    const std::vector<Case> cases = {
        {DisplayElement::duplicateFiles, MainMenuActionType::deselectAll, 0, {}, 0, 1},
        {DisplayElement::duplicateFiles, MainMenuActionType::deselectInGroup, 0, {{true, false}}, 0, 0},
        {DisplayElement::duplicateFiles, MainMenuActionType::autoselect, 0, {}, 0, 0},
        {DisplayElement::duplicateFiles, MainMenuActionType::autoselectInGroup, 0, {}, 0, 0},
        {DisplayElement::photosessions, MainMenuActionType::deselectInGroup, 0, {{true, false}}, 0, 0},
        {DisplayElement::photosessions, MainMenuActionType::autoselect, 1, {}, 1, 0},
        {DisplayElement::photosessions, MainMenuActionType::autoselectInGroup, 1, {{true, true}}, 0, 0},
        {DisplayElement::sameNameFiles, MainMenuActionType::autoselect, 1, {}, 1, 0},
        {DisplayElement::sameNameFiles, MainMenuActionType::autoselectInGroup, 1, {{true, true}}, 0, 0},
        {DisplayElement::sameNameFiles, MainMenuActionType::deselectInGroup, 0, {{true, false}}, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(model::rawValue(c.element)) + " / " + std::to_string(static_cast<int>(c.action)));
        GroupedPage f(c.element);
        Row group = c.element == DisplayElement::sameNameFiles
            ? Row(f.items.sameNamesGroup("/home/ann/notes.txt", 2, 0, 2'000))
            : Row(f.items.group("/home/ann/a.jpg", 2, 0, 2'000));
        f.open({group});
        f.answerFiles({f.items.file("/home/ann/a.jpg"), f.items.file("/home/ann/b.jpg")});
        f.page().performMenuAction(c.action);
        // Checked before the warnings are confirmed, because an action that should warn sends its
        // request only from the completion called below.
        ASSERT_EQ(f.alerts->shown.size(), c.alerts);
        for (auto& shown : f.alerts->shown)
            shown.completion(0);
        f.settle();
        // Turns the recorded ids into the table's form, so an action sent to a wrong group shows
        // up as false in the first place.
        std::vector<std::pair<bool, bool>> selections;
        for (const auto& [id, select] : f.model->groupSelections)
            selections.emplace_back(id == f.idOf(group), select);
        EXPECT_EQ(selections, c.groupSelections);
        EXPECT_EQ(f.model->selectedAll.size(), c.selectAllRequests);
        EXPECT_EQ(f.model->deselected.size(), c.deselectAllRequests);
    }
}

// What the menu offers, per grouped page: Auto Select on the duplicates page
// while a group shows files; Select All elsewhere only while something is
// left to select.
TEST(GroupedPage, MenuValidationOfEachGroupedPage)
{
    struct Case {
        DisplayElement element;
        // When set, the category summary is full. The duplicates page still offers autoselect
        // then, while the other two do not.
        bool everythingSelected;
        bool autoselect;
    };
    const std::vector<Case> cases = {
        {DisplayElement::duplicateFiles, false, true}, {DisplayElement::duplicateFiles, true, true},
        {DisplayElement::photosessions, false, true},  {DisplayElement::photosessions, true, false},
        {DisplayElement::sameNameFiles, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(model::rawValue(c.element));
        GroupedPage f(c.element);
        if (c.everythingSelected) {
            f.categorySummary->count = 1;
            // Size equal to max is what counts as nothing left to select. It has to be set before
            // open(), which hands this summary to the page.
            f.categorySummary->size = f.categorySummary->max;
        }
        f.open({c.element == DisplayElement::sameNameFiles
                    ? Row(f.items.sameNamesGroup("/home/ann/notes.txt", 2, 0, 2'000))
                    : Row(f.items.group("/home/ann/a.jpg", 2, 0, 2'000))});
        ASSERT_EQ(f.model->groupFileRequests.size(), 1u);
        f.answerFiles({f.items.file("/home/ann/a.jpg")});
        EXPECT_EQ(f.page().canPerformMenuAction(MainMenuActionType::autoselect), c.autoselect);
        EXPECT_TRUE(f.page().canPerformMenuAction(MainMenuActionType::search));
    }
}

// Right goes from the groups to the files, Left back, and Left in the groups
// out of the page (to the sidebar); Space in the groups shows the current
// file's preview; a move back from the files reaches the groups. Tab and
// Shift+Tab are the window's: Tab leaves the groups and Shift+Tab comes back.
TEST(GroupedPage, FocusMovesBetweenGroupsFilesAndPreview)
{
    auto preview = std::make_shared<RecordingPreview>();
    // The shared preview is swapped in before the page exists, so that Space reaches the recording
    // one instead of opening a real window.
    ui::PreviewWindowAccess::setShared(preview);
    {
        // The page lives in an inner block so that it is gone before the shared preview is taken
        // away at the end.
        GroupedPage f(DisplayElement::duplicateFiles);
        f.open({f.items.group("/home/ann/a.iso", 2, 0, 2'000), f.items.group("/home/ann/b.iso", 2, 0, 2'000)});
        f.answerFiles({f.items.file("/home/ann/a.iso"), f.items.file("/home/ann/copy/a.iso")});
        // Space in the groups previews the current file, so a file row has to be current before
        // focus goes to the groups.
        f.fileOutline().selectRow(0);

        // Entering the page from outside with a forward move lands on the groups, not on the
        // files.
        f.presenter->moveFocus(ResponderAction::moveToNextPresenter);
        EXPECT_TRUE(f.groupOutline().hasFocus());
        QTest::keyClick(&f.groupOutline(), Qt::Key_Right);
        EXPECT_TRUE(f.fileOutline().hasFocus());
        QTest::keyClick(&f.fileOutline(), Qt::Key_Left);
        EXPECT_TRUE(f.groupOutline().hasFocus());
        // Moves between the two panes are settled inside the page; the coordinator must hear
        // nothing until focus leaves it.
        EXPECT_TRUE(f.responder->actions.empty());

        QTest::keyClick(&f.groupOutline(), Qt::Key_Space);
        EXPECT_EQ(preview->toggles, 1);
        ASSERT_FALSE(preview->paths.empty());
        EXPECT_EQ(preview->paths.back(), "/home/ann/a.iso");

        f.files().fileListPresenter().takeFocus();
        // Calls the page directly with the files presenter as sender, which tests the hand-over
        // itself apart from the Left key used above.
        f.page().moveResponder(ResponderAction::moveToPrevPresenter, f.files());
        EXPECT_TRUE(f.groupOutline().hasFocus());
        QTest::keyClick(&f.groupOutline(), Qt::Key_Left);
        EXPECT_EQ(f.responder->actions, std::vector<ResponderAction>{ResponderAction::moveToPrevPresenter});

        f.groupOutline().setFocus(Qt::OtherFocusReason);
        QTest::keyClick(&f.groupOutline(), Qt::Key_Tab);
        QWidget* next = QApplication::focusWidget();
        ASSERT_NE(next, nullptr);
        // Which widget comes next is left open, so a change in the window's tab order does not
        // break the test as long as Shift+Tab leads back.
        EXPECT_NE(next, &f.groupOutline()) << "Tab moves on";
        QTest::keyClick(next, Qt::Key_Backtab);
        EXPECT_TRUE(f.groupOutline().hasFocus()) << "Shift+Tab comes back";
    }
    ui::PreviewWindowAccess::setShared(nullptr);
}

// The last unticked copy of a duplicates group is never ticked from this
// page: not by a click on its box, not by Return, not by the group's or the
// category's select-all, not from the menu. On the photo-series page the
// same file is ticked.
TEST(GroupedPage, TheLastCopyOfADuplicatesGroupCanNeverBeTicked)
{
    struct Case {
        DisplayElement element;
        // Whether the page may tick the unticked copy; the same steps run in both cases, so the
        // photo series prove that those steps do work.
        bool ticks;
    };
    for (const auto& c : {Case{DisplayElement::duplicateFiles, false}, Case{DisplayElement::photosessions, true}}) {
        SCOPED_TRACE(model::rawValue(c.element));
        GroupedPage f(c.element);
        f.open({f.items.group("/home/ann/a.iso", 2, 1, 2'000)});
        // The two flags are the other way round in the next file: this copy is already ticked, and
        // the other is the last one left unticked.
        auto ticked = f.items.file("/home/ann/a.iso", 1'000, true, false);
        auto last = f.items.file("/home/ann/copy/a.iso", 1'000, false, true);
        f.answerFiles({ticked, last});
        f.fileOutline().setFocus();
        f.fileOutline().selectRow(1);

        f.clickFileCheckbox(1);
        QTest::keyClick(&f.fileOutline(), Qt::Key_Return);
        // Space is pressed as well, but it ticks nothing on either page: the photo series end with
        // two ticks, from the click and from Return.
        QTest::keyClick(&f.fileOutline(), Qt::Key_Space);
        f.page().selectAllInGroup([] {});
        f.page().performMenuAction(MainMenuActionType::autoselectInGroup);
        f.page().selectionActionPressed(*f.page().searchBarPresenter());
        f.page().performMenuAction(MainMenuActionType::autoselect);
        // Confirms whatever warnings came up, so that a request held back behind one is sent and
        // counted too.
        for (auto& shown : f.alerts->shown)
            shown.completion(0);
        f.settle();

        std::size_t lastTicks = 0;
        // The conditional applies to the whole test before it, so an entry counts only if it is
        // for the last copy and asks for a tick.
        for (const auto& [id, select] : f.model->fileSelections)
            lastTicks += id == f.idOf(last) && select ? 1 : 0;
        std::size_t groupTicks = 0;
        for (const auto& [id, select] : f.model->groupSelections)
            groupTicks += select ? 1 : 0;
        if (c.ticks) {
            // Both requests ask for a tick because the fake model only records them: the row stays
            // unticked after the click, so Return asks for the same again.
            EXPECT_EQ(lastTicks, 2u) << "the click and Return";
        } else {
            EXPECT_EQ(lastTicks, 0u);
            EXPECT_EQ(groupTicks, 0u);
            EXPECT_TRUE(f.model->selectedAll.empty());
        }
        // Unticking the ticked copy stays possible everywhere.
        f.clickFileCheckbox(0);
        ASSERT_FALSE(f.model->fileSelections.empty());
        EXPECT_EQ(f.model->fileSelections.back(), (std::pair{f.idOf(ticked), false}));
    }
}

// The same-name page's files sit under a header per set of copies; a click
// on a file's box and Return on it go to the gateway for that file only.
TEST(GroupedPage, ASameNameFilesTickGoesThroughTheGatewayForThatFileOnly)
{
    GroupedPage f(DisplayElement::sameNameFiles);
    f.open({f.items.sameNamesGroup("/home/ann/notes.txt", 3, 0, 3'000)});
    auto first = f.items.sameNamesFile("/home/ann/notes.txt", 1'000);
    auto copy = f.items.sameNamesFile("/home/ann/old/notes.txt", 1'000);
    auto other = f.items.sameNamesFile("/home/ann/work/notes.txt", 1'000);
    auto copies = displaylists::SameNamesFilesGroupDisplayItem::create({first, copy}, true, true);
    auto rest = displaylists::SameNamesFilesGroupDisplayItem::create({other}, false, true);
    auto structure = std::make_shared<TestStructure>(std::vector<Row>{copies, rest});
    // The top level holds the two headers and the files hang below them, so file rows are looked
    // up by item instead of by a fixed number.
    structure->children(copies, {first, copy}).children(rest, {other});
    f.model->answerGroupFiles(0, structure, std::make_shared<FakeSelectionBagInfo>());
    f.settle();

    // A negative row would mean that the copy is not displayed under its header, and there would
    // be no rectangle to click.
    const int copyRow = f.fileOutline().rowForItem(copy.get());
    ASSERT_GE(copyRow, 0);
    auto* cell = dynamic_cast<ui::SameNamesFileListDisplayItemCellPainter*>(
        f.fileController().cellPainterForItem(f.fileOutline().itemAtRow(copyRow)));
    ASSERT_NE(cell, nullptr);
    QTest::mouseClick(f.fileOutline().viewport(), Qt::LeftButton, Qt::NoModifier,
                      cell->checkboxRect(f.fileOutline().rectOfRow(copyRow)).center());
    f.fileOutline().setFocus();
    f.fileOutline().selectRow(f.fileOutline().rowForItem(other.get()));
    QTest::keyClick(&f.fileOutline(), Qt::Key_Return);
    // The whole list is compared, so ticking the copy must not also tick the first file, which
    // sits under the same header.
    EXPECT_EQ(f.model->fileSelections,
              (std::vector<std::pair<std::int64_t, bool>>{{f.idOf(copy), true}, {f.idOf(other), true}}));
    EXPECT_TRUE(f.model->groupSelections.empty());
}

// Names, group titles and search texts are shown as they are.
TEST(GroupedPage, NamesAndSearchTextsArePlainText)
{
    GroupedPage f(DisplayElement::sameNameFiles);
    f.open({f.items.sameNamesGroup("/home/ann/<b>bold.txt", 2, 0, 2'000)});
    // An empty answer brings up the empty state, whose labels are searched below for the typed
    // text.
    f.answerFiles({});
    f.page().searchTextDidChange("<i>x</i>");
    // Without this flag the loop would pass when no label showed the text at all.
    bool found = false;
    for (auto* label : f.emptyView()->findChildren<QLabel*>())
        if (label->text().contains(QStringLiteral("<i>x</i>"))) {
            found = true;
            // A QLabel left on automatic detection would take this text for markup and show an
            // italic x without the tags.
            EXPECT_EQ(label->textFormat(), Qt::PlainText);
        }
    EXPECT_TRUE(found);
    ASSERT_EQ(f.model->searches.size(), 1u);
    EXPECT_EQ(f.model->searches[0].first, "<i>x</i>");

    f.page().selectAllInGroup([] {});
    ASSERT_EQ(f.alerts->shown.size(), 1u);
    // The name must appear in the warning with its tag intact, neither dropped nor escaped.
    EXPECT_NE(f.alerts->shown[0].alert.informativeText.find("<b>bold.txt"), std::string::npos);
}

// A moveToNext sent to the category presenter is dropped; a move back
// reaches the coordinator.
TEST(GroupedPage, OnlyAMoveBackLeavesTheCategoryPresenter)
{
    GroupedPage f(DisplayElement::photosessions);
    f.presenter->moveResponder(ResponderAction::moveToNextPresenter, f.page());
    f.presenter->moveResponder(ResponderAction::moveToNextAndShowPreview, f.page());
    EXPECT_TRUE(f.responder->actions.empty());
    f.presenter->moveResponder(ResponderAction::moveToPrevPresenter, f.page());
    EXPECT_EQ(f.responder->actions, std::vector<ResponderAction>{ResponderAction::moveToPrevPresenter});
    EXPECT_EQ(f.presenter->topBarColor(), std::nullopt);
}

// Two grouped pages share one frame: a late answer of the page that is not
// on screen leaves the visible page's second pane alone.
TEST(GroupedPage, ALateAnswerOfAHiddenPageLeavesTheSharedFrameAlone)
{
    GroupedPage f(DisplayElement::photosessions);
    auto shared = f.factory->createLayoutForGroupListPresenter(
        ui::AppLayoutConst::groupsSplitViewConstraints330x420Config(), ui::SplitViewPreferences::groups);
    // The shared frame is set before open(), so this page's first files already go into it.
    f.presenter->setLayoutPresenter(shared);
    f.open({f.items.group("/home/ann/a.jpg", 2, 0, 2'000)});
    f.answerFiles({f.items.file("/home/ann/a.jpg")});
    auto other = f.makeGroupedPage(DisplayElement::duplicateFiles);
    // From here the other page holds the frame and the first one counts as hidden, although its
    // outline can still be driven directly.
    other->setLayoutPresenter(shared);
    QWidget* visible = shared->secondContainer().currentVisibleView();
    f.groupOutline().clearSelection();
    f.groupOutline().selectRow(0);
    f.afterSelectionDelay();
    // On a visible page an empty answer would put the empty state into the second pane, so a pane
    // left unchanged shows that the hidden page held back.
    f.answerFiles({});
    EXPECT_EQ(shared->secondContainer().currentVisibleView(), visible);
    EXPECT_FALSE(f.page().displayContent());
}

// On the duplicates page the bar's Auto Select and the menu auto-select the
// whole category, the chosen group's Auto Select that group; the bar shows
// the request running until the model answers, and the group's button comes
// back once its answer is in.
TEST(GroupedPage, AutoSelectAsksTheModelForTheCategoryAndForTheChosenGroup)
{
    GroupedPage f(DisplayElement::duplicateFiles);
    auto group = f.items.group("/home/ann/a.iso", 2, 0, 2'000);
    f.open({group});
    auto summary = std::make_shared<FakeSelectionBagInfo>();
    summary->max = 2'000;
    auto files = std::make_shared<TestStructure>(
        std::vector<Row>{f.items.file("/home/ann/a.iso", 1'000), f.items.file("/home/ann/copy/a.iso", 1'000)});
    // Set on the structure itself, which is why this test builds its own answer instead of calling
    // answerFiles().
    files->supportsAutoSelect = true;
    f.model->answerGroupFiles(f.model->groupFileRequests.size() - 1, files, summary);
    f.settle();
    auto& bar = dynamic_cast<ui::SearchBarWithSelectionActionsPresenterImpl&>(*f.page().searchBarPresenter());

    QTest::mouseClick(&f.selectionButton(), Qt::LeftButton);
    ASSERT_EQ(f.model->autoSelections.size(), 1u);
    EXPECT_EQ(f.model->autoSelections[0].first, DisplayElement::duplicateFiles);
    EXPECT_TRUE(bar.viewController().progressIndicator().isAnimating());
    // The second part of the recorded request is the model's completion. The bar must stop its
    // indicator on an answer of false too.
    f.model->autoSelections[0].second(false);
    f.settle();
    EXPECT_FALSE(bar.viewController().progressIndicator().isAnimating());
    EXPECT_TRUE(f.model->selectedAll.empty()) << "a duplicates page never selects every copy";

    // The first request has been answered, so the menu must offer the action again and sending it
    // makes a second request.
    ASSERT_TRUE(f.page().canPerformMenuAction(MainMenuActionType::autoselect));
    f.page().performMenuAction(MainMenuActionType::autoselect);
    EXPECT_EQ(f.model->autoSelections.size(), 2u);

    auto& panel = dynamic_cast<ui::GroupSelectionActionsPresenterImpl&>(f.files().groupSelectionActionsPresenter());
    auto& autoSelect = panel.viewController().autoSelectButton();
    ASSERT_TRUE(autoSelect.isEnabled());
    QTest::mouseClick(&autoSelect, Qt::LeftButton);
    ASSERT_EQ(f.model->groupAutoSelections.size(), 1u);
    EXPECT_EQ(f.model->groupAutoSelections[0].first, f.idOf(group));
    EXPECT_FALSE(autoSelect.isEnabled()) << "busy until the model answers";
    // Likewise an answer of false must free the group's button.
    f.model->groupAutoSelections[0].second(false);
    f.settle();
    EXPECT_TRUE(autoSelect.isEnabled());
}

// The chosen group's panel above the files: its buttons follow the group's
// summary and their presses reach the gateway through the page.
TEST(GroupedPage, TheGroupPanelsButtonsActOnTheChosenGroup)
{
    GroupedPage f(DisplayElement::photosessions);
    auto group = f.items.group("/home/ann/a.jpg", 2, 1, 2'000);
    f.open({group});
    auto summary = std::make_shared<FakeSelectionBagInfo>();
    // One file of 1'000 out of 2'000 is ticked, so there is both something to deselect and
    // something left to select, and both buttons are enabled.
    summary->count = 1;
    summary->size = 1'000;
    summary->max = 2'000;
    f.answerFiles({f.items.file("/home/ann/a.jpg", 1'000, true), f.items.file("/home/ann/b.jpg", 1'000)}, summary);
    auto& panel = dynamic_cast<ui::GroupSelectionActionsPresenterImpl&>(f.files().groupSelectionActionsPresenter());
    // On the photo page this button selects the whole group: its press ends in groupSelections
    // with true, not in an auto-selection request.
    auto& selectAll = panel.viewController().autoSelectButton();
    auto& deselect = panel.viewController().deselectButton();
    EXPECT_TRUE(selectAll.isEnabled());
    EXPECT_TRUE(deselect.isEnabled());

    // Deselecting is sent straight away, whereas selecting below waits for its warning to be
    // confirmed.
    QTest::mouseClick(&deselect, Qt::LeftButton);
    ASSERT_EQ(f.model->groupSelections.size(), 1u);
    EXPECT_EQ(f.model->groupSelections[0], (std::pair{f.idOf(group), false}));
    QTest::mouseClick(&selectAll, Qt::LeftButton);
    ASSERT_EQ(f.alerts->shown.size(), 1u) << "the photo series' warning";
    f.alerts->shown[0].completion(0);
    f.settle();
    ASSERT_EQ(f.model->groupSelections.size(), 2u);
    EXPECT_EQ(f.model->groupSelections[1], (std::pair{f.idOf(group), true}));

    // With 2'000 of 2'000 ticked nothing is left to select, and the button has to follow the
    // summary without a new files answer.
    summary->report(2, 2'000);
    EXPECT_FALSE(selectAll.isEnabled());
}
