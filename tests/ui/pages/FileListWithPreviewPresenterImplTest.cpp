/*
 * Tests the file list page, its sections and the structure it shows, mostly against a fake model
 * that records requests and answers when the test tells it to. Opening a page takes a structure
 * request and, for a list with files, a request for the selection summary, so a test can act
 * between a request and its answer, even by destroying the page. What comes back is read from the
 * widgets, from the recorded requests and from the replies to callbacks. The tests of sections and
 * structures work without a page and change the rows' ticks directly, since a section derives its
 * box from them.
 */
#include "ui/pages/FileListWithPreviewPresenterImpl.h"

#include "ui/pages/bars/SearchBarWithSelectionActionsPresenterImpl.h"
#include "ui/pages/bars/SearchBarWithSelectionActionsViewController.h"
#include "ui/pages/empty/EmptyContentPresenterImpl.h"
#include "ui/pages/empty/EmptyContentViewController.h"
#include "ui/pages/list/FileListPresenterImpl.h"
#include "ui/pages/list/FileListSectionsStructure.h"
#include "ui/pages/list/GroupListDisplayItemImpl.h"
#include "ui/pages/preview/FileInfoPresenterImpl.h"
#include "ui/pages/preview/FileInfoViewController.h"
#include "ui/pages/preview/PreviewPanePresenterImpl.h"
#include "ui/pages/preview/PreviewPaneView.h"
#include "ui/pages/selection/SelectionStatePresenterImpl.h"
#include "ui/views/buttons/CustomButton.h"
#include "ui/views/cells/FileListDisplayItemCellPainter.h"
#include "ui/views/cells/GroupListDisplayItemCellPainter.h"
#include "ui/views/outline/CommonOutlineView.h"

#include "displaylists/sections/LinearListDividedAmongSectionsListStructureDisplayItem.h"
#include "displaylists/sections/SizeSectionsDivider.h"
#include "displaylists/structures/OutlineRows.h"

#include "ui/pages/PageFixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace tdl;
using namespace tdl::uitest;
using model::DisplayElement;
using model::SelectionState;
using ui::MainMenuActionType;
using ui::ResponderAction;

namespace {

// The cast is to a reference, so a page with another kind of search bar throws here instead of
// giving a null pointer to the caller.
ui::SearchBarWithSelectionActionsViewController& barOf(ui::FileListWithPreviewPresenterImpl& page)
{
    return dynamic_cast<ui::SearchBarWithSelectionActionsPresenterImpl&>(*page.searchBarPresenter()).viewController();
}

// The second pane shows either the split view with the list or the empty state. Comparing this
// pointer with the two views tells which one is up.
QWidget* secondPaneOf(ui::LayoutForGroupListPresenter& layout)
{
    return layout.secondContainer().currentVisibleView();
}

QWidget* emptyViewOf(ui::FileListWithPreviewPresenterImpl& page)
{
    return static_cast<ui::AtomPresenter&>(*page.emptyPresenter()).view();
}

// For tests that need the page inside a real window. Select All and Deselect All do nothing
// without one, as DeselectAllDoesNothingWhileThePageIsInNoWindow checks, so a test of those
// actions on the plain fixture would see no request at all.
struct ShownPage : PageFixture {
    // A window that holds the page's frame, as the main window does.
    void putOnScreen(ui::DefaultCategoryWithPreviewPresenterImpl& page)
    {
        window.resize(1000, 600);
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        // Adding the view to the window's layout also makes the window its parent; that is what
        // puts the page in a window.
        layout->addWidget(page.view());
        window.show();
    }
    QWidget window;
};

}  // namespace

// An empty list ends the opening after the first of its two requests: the caller gets false, the
// page keeps no structure, and the summary is not requested.
TEST(FileListWithPreviewPage, AnEmptyCategoryAnswersFalseInstallsNothingAndAsksForNoSelection)
{
    PageFixture f;
    auto& page = f.makePage(DisplayElement::downloads);
    page.configure([&](bool answer) { f.hasContent.push_back(answer); });
    ASSERT_EQ(f.model->structureRequests.size(), 1u);
    EXPECT_EQ(f.model->structureRequests.front().first, DisplayElement::downloads);
    f.model->answerStructure(std::make_shared<TestStructure>(std::vector<TestStructure::Item>{}));
    f.settle();
    EXPECT_EQ(f.hasContent, std::vector<bool>{false});
    EXPECT_EQ(page.page().displayStructure(), nullptr);
    EXPECT_TRUE(f.model->bagRequests.empty());
}

TEST(FileListWithPreviewPage, ACategoryWithFilesShowsThemAndAnswersTrueAfterTheSelectionSummary)
{
    PageFixture f;
    auto& page = f.makePage(DisplayElement::biggestFiles);
    page.configure([&](bool answer) { f.hasContent.push_back(answer); });
    f.model->answerStructure(f.flat({"a.iso", "b.iso"}));
    f.settle();
    // The structure has arrived, but the page holds back its answer until the summary is there
    // too. A caller told true can therefore rely on selectionState() being set.
    EXPECT_TRUE(f.hasContent.empty());
    ASSERT_EQ(f.model->bagRequests.size(), 1u);
    auto info = std::make_shared<FakeSelectionBagInfo>();
    f.model->answerBags(info);
    f.settle();
    EXPECT_EQ(f.hasContent, std::vector<bool>{true});
    EXPECT_EQ(page.page().selectionState(), info);
    EXPECT_EQ(page.page().displayStructure()->numberOfChildren(nullptr), 2u);
}

// Both pages have a structure request pending when they are destroyed. The list with a file then
// leads to no answer and no summary request, while the empty list still yields its false, so
// exactly one answer is expected.
TEST(FileListWithPreviewPage, AStructureAnswerAfterThePageWentInstallsNothingButAnEmptyOneStillAnswers)
{
    PageFixture f;
    auto& page = f.makePage(DisplayElement::screenshots);
    page.configure([&](bool answer) { f.hasContent.push_back(answer); });
    auto& second = f.makePage(DisplayElement::installerPackages);
    second.configure([&](bool answer) { f.hasContent.push_back(answer); });
    // The references page and second must not be used after this; just the recorded requests and
    // the answers in the fixture are read.
    f.pages.clear();
    f.model->answerStructure(f.flat({"shot.png"}));
    f.model->answerStructure(std::make_shared<TestStructure>(std::vector<TestStructure::Item>{}));
    f.settle();
    EXPECT_EQ(f.hasContent, std::vector<bool>{false});
    EXPECT_TRUE(f.model->bagRequests.empty());
}

TEST(FileListWithPreviewPage, ListGoingEmptyShowsTheEmptyStateAndDisablesSelectAllAndBack)
{
    PageFixture f;
    auto& page = f.makePage(DisplayElement::downloads);
    auto structure = f.flat({"a.zip"});
    f.configure(page, structure);
    auto& layout = *page.page().layoutPresenter();
    auto& selectAll = barOf(page.page()).selectAllButton();
    EXPECT_EQ(secondPaneOf(layout), page.page().horizontalSplitView()->view());
    EXPECT_TRUE(selectAll.isEnabled());

    // The structure tells the page about its new roots inside this call, so the checks that follow
    // need no settle.
    structure->replaceRoots({});
    EXPECT_EQ(secondPaneOf(layout), emptyViewOf(page.page()));
    EXPECT_FALSE(selectAll.isEnabled());
    // The one request counted here dates from opening the page. Emptying the list adds none.
    EXPECT_EQ(f.model->bagRequests.size(), 1u) << "every change asks for the selection again";

    structure->replaceRoots({f.items.file("/home/ann/b.zip")});
    EXPECT_EQ(secondPaneOf(layout), page.page().horizontalSplitView()->view());
    EXPECT_TRUE(selectAll.isEnabled());
}

// Two pages take turns in one frame. A change in the list of the page that is not active must
// leave the list, the second pane and the bottom bar of the active one where they are.
TEST(FileListWithPreviewPage, APageNotOnScreenLeavesTheSharedFrameToThePageThatIs)
{
    PageFixture f;
    auto shared = f.factory->createLayoutForGroupListPresenter(
        ui::AppLayoutConst::groupsSplitViewConstraints330x420Config(), ui::SplitViewPreferences::singles);
    auto& hidden = f.makePage(DisplayElement::downloads);
    auto hiddenStructure = f.flat({"a.zip"});
    f.configure(hidden, hiddenStructure);
    auto& shown = f.makePage(DisplayElement::biggestFiles);
    f.configure(shown, f.flat({"big.iso"}));
    // The order decides who is on screen: the page that takes the shared layout last becomes its
    // active presenter.
    hidden.setLayoutPresenter(shared);
    shown.setLayoutPresenter(shared);
    ASSERT_EQ(shared->activePresenter().get(), static_cast<ui::AtomPresenter*>(&shown.page()));
    EXPECT_EQ(shared->bottomContainerHeight(), 50);

    // For a page on screen this would bring up the empty state, as in
    // ListGoingEmptyShowsTheEmptyStateAndDisablesSelectAllAndBack. Here the pane must keep showing
    // the other page's split view.
    hiddenStructure->replaceRoots({});
    EXPECT_EQ(secondPaneOf(*shared), shown.page().horizontalSplitView()->view());
    // Both lookups must find the same outline widget, which proves that the list in the frame
    // belongs to the shown page and is not merely of the same kind.
    EXPECT_EQ(shared->firstContainer().currentVisibleView()->findChild<ui::CommonOutlineView*>(),
              shown.page().fileListPresenter()->view()->findChild<ui::CommonOutlineView*>());
    EXPECT_EQ(shared->bottomBarContainer().currentVisibleView(), shown.page().selectionStatePresenter()->view());
}

TEST(FileListWithPreviewPage, SectionCheckBoxesSumUpTheirFilesAndAClickTicksOrUnticksTheWholeSection)
{
    struct Case {
        std::vector<bool> ticked;
        SelectionState shown;
        // What a click asks for: true ticks the section's files, false unticks them. A mixed
        // section is completed first, so only a fully ticked one is unticked.
        bool clickSelects;
    };
    const std::vector<Case> cases = {
        {{false, false}, SelectionState::deselected, true},
        {{true, false}, SelectionState::mixed, true},
        {{true, true}, SelectionState::selected, false},
    };
    for (const auto& c : cases) {
        // A fresh fixture for each case, so that the model's record holds the one click of this
        // case.
        PageFixture f;
        auto& page = f.makePage(DisplayElement::biggestFiles);
        std::vector<std::shared_ptr<displaylists::FileItemDisplayImpl>> files;
        for (std::size_t i = 0; i < c.ticked.size(); ++i)
            files.push_back(f.items.file("/home/ann/f" + std::to_string(i), 2'000'000'000, c.ticked[i]));
        auto section = std::make_shared<FileSection>("1 GB to 5 GB", files);
        auto structure = std::make_shared<TestStructure>(std::vector<TestStructure::Item>{section});
        structure->children(section, {files.begin(), files.end()});
        f.configure(page, structure);

        // The page does not show the section it was given: it puts a GroupListDisplayItemImpl in
        // its place, and that one carries the selection state and the check box.
        auto shownSection =
            std::dynamic_pointer_cast<ui::GroupListDisplayItemImpl>(page.page().displayStructure()->child(0, nullptr));
        ASSERT_TRUE(shownSection);
        EXPECT_EQ(shownSection->selectionState(), c.shown);
        ui::GroupListDisplayItemCellPainter cell;
        // The page itself is the cell's action provider, so the click takes the same path to the
        // model as one in the real list.
        cell.setActionProvider(std::static_pointer_cast<ui::GroupListDisplayItemCellPainterActionProvider>(
            std::shared_ptr<ui::FileListWithPreviewPresenterImpl>(page.page().shared_from_this())));
        cell.configure(shownSection);
        cell.checkBoxClicked();
        ASSERT_EQ(f.model->changes.size(), 1u);
        // The number is 2 in the mixed case as well, although one of its two files is already
        // ticked. With {true, false} the state shown is mixed and the click records {2, true}.
        EXPECT_EQ(f.model->changes[0], (std::pair<std::size_t, bool>{2, c.clickSelects}));
    }
}

// A file row's box and Return on a file go to the page's gateway, which
// alone sends requests to the model.
TEST(FileListWithPreviewPage, AFileRowsTickGoesThroughTheGateway)
{
    PageFixture f;
    auto& page = f.makePage(DisplayElement::biggestFiles);
    auto file = f.items.file("/home/ann/big.iso", 2'000'000'000, false);
    f.configure(page, std::make_shared<TestStructure>(std::vector<TestStructure::Item>{file}));
    ui::FileListDisplayItemCellPainter cell;
    cell.setActionProvider(std::static_pointer_cast<ui::GroupListDisplayItemCellPainterActionProvider>(
        std::shared_ptr<ui::FileListWithPreviewPresenterImpl>(page.page().shared_from_this())));
    cell.configure(file, false);
    cell.checkboxClicked();
    ASSERT_EQ(f.model->fileSelections.size(), 1u);
    // The file was made unticked, so the click asks for true. The request names the file by the id
    // of its display tracker.
    EXPECT_EQ(f.model->fileSelections[0], (std::pair{file->displayTracker().id().value, true}));
}

TEST(FileListWithPreviewPage, TheShownStructureReadsInBulkTheSectionsAndRowsItGivesOneByOne)
{
    // The outline reads each parent's children at once; it must meet the
    // same shown sections (not the list's own) and the same rows.
    DisplayItemsMaker items;
    // These three sizes fall into two size sections, and they are listed from big to small, so the
    // rows collected from the sections come out in the order of this vector.
    std::vector<std::shared_ptr<displaylists::FileItemDisplayImpl>> files = {items.file("/home/ann/big", 6'000'000'000),
                                                                             items.file("/home/ann/small", 2'000'000),
                                                                             items.file("/home/ann/tiny", 1'500'000)};
    auto shown = ui::FileListSectionsStructure::create(
        std::make_shared<
            displaylists::LinearListDividedAmongSectionsListStructureDisplayItem<displaylists::FileItemDisplayImpl>>(
            files, displaylists::SizeSectionsDivider(false)));
    std::vector<displaylists::ChildEntry> roots;
    shown->appendChildren(nullptr, roots);
    ASSERT_EQ(roots.size(), 2u);
    std::vector<std::shared_ptr<displaylists::BaseListDisplayItem>> rows;
    for (std::size_t i = 0; i < roots.size(); ++i) {
        SCOPED_TRACE(i);
        // Both ways of reading must give the same object, not just an equal one: the shown
        // sections are made once and kept, since a new one per call would have another address.
        EXPECT_EQ(roots[i].item, shown->child(static_cast<std::ptrdiff_t>(i), nullptr));
        EXPECT_NE(std::dynamic_pointer_cast<ui::GroupListDisplayItemImpl>(roots[i].item), nullptr);
        // The count handed out with an entry has to match a separate question about the same item;
        // the outline can then size a section without asking again.
        EXPECT_EQ(roots[i].childCount, shown->numberOfChildren(roots[i].item.get()));
        std::vector<displaylists::ChildEntry> children;
        shown->appendChildren(roots[i].item.get(), children);
        ASSERT_EQ(children.size(), roots[i].childCount);
        for (const auto& child : children) {
            // Files are leaves. A count other than zero would make a file look like a parent.
            EXPECT_EQ(child.childCount, 0u);
            rows.push_back(child.item);
        }
    }
    EXPECT_EQ(rows, (std::vector<std::shared_ptr<displaylists::BaseListDisplayItem>>{files[0], files[1], files[2]}));
}

namespace {

// A list whose rows came walked with it, as one built on the model queue does.
class WalkedAheadList final : public displaylists::ListStructureDisplayItem {
public:
    explicit WalkedAheadList(std::shared_ptr<displaylists::ListStructureDisplayItem> list)
        : m_list(std::move(list)), m_rows(displaylists::OutlineRows::walk(*m_list))
    {}
    std::size_t numberOfChildren(const displaylists::BaseListDisplayItem* item) override
    {
        return m_list->numberOfChildren(item);
    }
    std::shared_ptr<displaylists::BaseListDisplayItem> child(std::ptrdiff_t index,
                                                             const displaylists::BaseListDisplayItem* item) override
    {
        return m_list->child(index, item);
    }
    // Gives the rows walked in the constructor, and keeps giving them after announce(), which does
    // not walk again.
    std::shared_ptr<const displaylists::OutlineRows> outlineRows() override { return m_rows; }
    bool isListSupportAutoSelectAction() const override { return true; }
    foundation::WeakObjects<displaylists::ListStructureDisplayItemListener>& listeners() override
    {
        return m_listeners;
    }
    // Reports a change although nothing in the list differs. That is enough to test whether a
    // listener throws away what it had kept.
    void announce()
    {
        m_listeners.forEach(
            [this](displaylists::ListStructureDisplayItemListener& l) { l.listStructureChanged(*this); });
    }

private:
    // Must stay declared above m_rows: members are built in declaration order, and the constructor
    // walks *m_list to make the rows. The parameter has been moved from by then and could not be
    // used for it.
    std::shared_ptr<displaylists::ListStructureDisplayItem> m_list;
    std::shared_ptr<const displaylists::OutlineRows> m_rows;
    foundation::WeakObjects<displaylists::ListStructureDisplayItemListener> m_listeners;
};

}  // namespace

// The shown structure can take over the rows that came with the list and swap in its own sections,
// or it can be walked from scratch. Both must agree row by row.
TEST(FileListSectionsStructure, RowsWalkedWithTheListAreTheRowsOfItsOwnWalkWithTheShownSections)
{
    DisplayItemsMaker items;
    std::vector<std::shared_ptr<displaylists::FileItemDisplayImpl>> files = {items.file("/home/ann/big", 6'000'000'000),
                                                                             items.file("/home/ann/small", 2'000'000),
                                                                             items.file("/home/ann/tiny", 1'500'000)};
    auto list = std::make_shared<
        displaylists::LinearListDividedAmongSectionsListStructureDisplayItem<displaylists::FileItemDisplayImpl>>(
        files, displaylists::SizeSectionsDivider(false));
    auto walked = std::make_shared<WalkedAheadList>(list);
    auto shown = ui::FileListSectionsStructure::create(walked);

    const auto rows = shown->outlineRows();
    const auto own = displaylists::OutlineRows::walk(*shown);
    ASSERT_TRUE(rows);
    // Two sections and three files make five rows, because a section takes a row of its own.
    ASSERT_EQ(rows->size(), 5);
    ASSERT_EQ(rows->size(), own->size());
    for (int at = 0; at < rows->size(); ++at) {
        SCOPED_TRACE(at);
        const auto* row = rows->row(at);
        EXPECT_EQ(row->item, own->row(at)->item);
        EXPECT_EQ(row->parent, own->row(at)->parent);
        EXPECT_EQ(row->level, own->row(at)->level);
        EXPECT_EQ(row->childCount, own->row(at)->childCount);
        // rowOf() has to be the inverse of row(): looking up the item found at a position must
        // lead back to that position.
        EXPECT_EQ(rows->rowOf(row->item.get()), at);
        // itemClass is an index into itemClasses(), and the type found there must be the item's
        // dynamic type. Sections that were swapped in need an entry for their own class, not that
        // of the list's sections.
        EXPECT_EQ(*rows->itemClasses()[row->itemClass].type, typeid(*row->item));
    }
    EXPECT_NE(std::dynamic_pointer_cast<ui::GroupListDisplayItemImpl>(rows->row(0)->item), nullptr);
    // The list's own sections are not shown, and its rows are left as they were.
    EXPECT_EQ(rows->rowOf(list->sections()[0].get()), -1);
    // The shown structure works on rows of its own: the walked ones are shared with the list and
    // must still name the list's section here.
    EXPECT_EQ(walked->outlineRows()->row(0)->item, list->sections()[0]);

    // Kept until the list changes.
    EXPECT_EQ(shown->outlineRows(), rows);
    walked->announce();
    // The local copy keeps the earlier rows alive, so their address cannot be reused and a
    // different pointer really means a new object.
    EXPECT_NE(shown->outlineRows(), rows);
}

// A section that changes its own state expects one notice from each row it asked to change, and
// counts these down without recounting its rows. Notices beyond that count make it sum up its rows
// again.
TEST(FileListWithPreviewPage, ASectionFollowsItsRowsButSwallowsTheNoticesOfItsOwnChange)
{
    DisplayItemsMaker items;
    auto a = items.file("/home/ann/a");
    auto b = items.file("/home/ann/b");
    auto section = ui::GroupListDisplayItemImpl::create("Older", {a, b});
    // Works on a copy of the content and sets it back, so just the tick differs. The section has
    // taken the change in when setContent() returns; the checks follow with nothing in between.
    auto tick = [](const std::shared_ptr<displaylists::FileItemDisplayImpl>& file, bool selected) {
        auto content = file->content();
        content.selected = selected;
        file->setContent(content);
    };
    tick(a, true);
    EXPECT_EQ(section->selectionState(), SelectionState::mixed);
    tick(b, true);
    EXPECT_EQ(section->selectionState(), SelectionState::selected);

    EXPECT_EQ(section->setSelectionState(SelectionState::deselected).size(), 2u)
        << "the rows whose files the page asks to untick";
    // Only one of the two files is unticked at this point, so a recount would give mixed. The
    // section keeps the state it was set to, and of the two awaited notices one is left.
    tick(a, false);
    EXPECT_EQ(section->selectionState(), SelectionState::deselected) << "not mixed on the way";
    EXPECT_EQ(section->ignoreGroupsNotificationsIndex(), 1);
    // With no rows there is nothing to sum up, and the section answers mixed, not deselected.
    // Callers that test for an empty selection must allow for that.
    EXPECT_EQ(ui::GroupListDisplayItemImpl::create("Empty", {})->selectionState(), SelectionState::mixed);
}

// The notices of one delivery reach a section at its end: many are counted by
// one pass over the rows, a few one by one; a bulk tick the section asked for
// is swallowed as a whole, and the user's single untick after it shows.
TEST(FileListWithPreviewPage, ASectionCountsABulkTickInOnePassAndASingleUntickAfterIt)
{
    DisplayItemsMaker items;
    std::vector<std::shared_ptr<displaylists::FileItemDisplayImpl>> rows;
    for (int i = 0; i < 200; ++i)
        rows.push_back(items.file("/home/ann/" + std::to_string(i)));
    auto section = ui::GroupListDisplayItemImpl::create("Older", rows);
    ASSERT_EQ(section->selectionState(), SelectionState::deselected);

    // The section did not ask for this, so nothing is awaited and the whole delivery is counted:
    // 200 of 200 ticked.
    items.deliverTicks(rows, true);
    EXPECT_EQ(section->selectionState(), SelectionState::selected);
    // Leaves 199 of 200 ticked, hence mixed; ticking the same row again brings the count back to
    // 200.
    items.deliverTicks({rows[17]}, false);
    EXPECT_EQ(section->selectionState(), SelectionState::mixed);
    items.deliverTicks({rows[17]}, true);
    EXPECT_EQ(section->selectionState(), SelectionState::selected);

    // Each of the 200 rows is ticked, so each must change and 200 notices are awaited from here
    // on.
    EXPECT_EQ(section->setSelectionState(SelectionState::deselected).size(), rows.size());
    const std::vector<std::shared_ptr<displaylists::FileItemDisplayImpl>> firstHalf(rows.begin(), rows.begin() + 100);
    const std::vector<std::shared_ptr<displaylists::FileItemDisplayImpl>> secondHalf(rows.begin() + 100, rows.end());
    // The awaited notices may come in more than one delivery. This one takes the number from 200
    // to 100 while the other half of the rows is still ticked, and the second takes it to 0.
    items.deliverTicks(firstHalf, false);
    EXPECT_EQ(section->selectionState(), SelectionState::deselected) << "not mixed on the way";
    EXPECT_EQ(section->ignoreGroupsNotificationsIndex(), 100);
    items.deliverTicks(secondHalf, false);
    EXPECT_EQ(section->ignoreGroupsNotificationsIndex(), 0);
    EXPECT_EQ(section->selectionState(), SelectionState::deselected);

    // Nothing is awaited any more, so this notice is counted as a real change: 1 of 200 ticked.
    items.deliverTicks({rows[3]}, true);
    EXPECT_EQ(section->selectionState(), SelectionState::mixed) << "the user's own tick shows";
    items.deliverTicks(rows, true);
    EXPECT_EQ(section->selectionState(), SelectionState::selected);
}

// A row already in the wanted state sends no notice: counting it among the
// notices to swallow would swallow the user's next real change instead, and
// the box would stay stale.
TEST(FileListWithPreviewPage, ASectionSwallowsOnlyTheNoticesOfTheRowsItAsked)
{
    DisplayItemsMaker items;
    auto tick = [](const std::shared_ptr<displaylists::FileItemDisplayImpl>& file, bool selected) {
        auto content = file->content();
        content.selected = selected;
        file->setContent(content);
    };
    // The only row that starts out ticked. It is already in the state the section asks for below,
    // so it must be left out of the request.
    auto a = items.file("/home/ann/a", 1000, true);
    auto b = items.file("/home/ann/b");
    auto c = items.file("/home/ann/c");
    auto section = ui::GroupListDisplayItemImpl::create("Older", {a, b, c});
    ASSERT_EQ(section->selectionState(), SelectionState::mixed);

    // Of three rows one is ticked, so two trackers come back, in row order, and two notices are
    // awaited.
    const auto asked = section->setSelectionState(SelectionState::selected);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].id(), b->tracker().id());
    EXPECT_EQ(asked[1].id(), c->tracker().id());
    tick(b, true);
    tick(c, true);
    // Two awaited, two received. Had the ticked row been counted as well, 1 would be left here and
    // the untick of a below would be swallowed.
    EXPECT_EQ(section->ignoreGroupsNotificationsIndex(), 0);
    EXPECT_EQ(section->selectionState(), SelectionState::selected);

    tick(a, false);
    EXPECT_EQ(section->selectionState(), SelectionState::mixed) << "the user's own untick shows";
    // Mixed names no state that a single row could take, so no row is asked to change and no
    // notice is awaited.
    EXPECT_TRUE(section->setSelectionState(SelectionState::mixed).empty());
    EXPECT_EQ(section->ignoreGroupsNotificationsIndex(), 0);
}

// The list tells its page which way the focus wants to go, and the page passes the move on to its
// own responder. A move to the next presenter is turned around, a move back stays as it is, and
// the request to show the preview goes through unchanged.
TEST(FileListWithPreviewPage, FocusMovesLeavingTheListGoBackToTheSidebar)
{
    struct Case {
        ResponderAction told;
        ResponderAction passed;
    };
    const std::vector<Case> cases = {
        {ResponderAction::moveToNextPresenter, ResponderAction::moveToPrevPresenter},
        {ResponderAction::moveToPrevPresenter, ResponderAction::moveToPrevPresenter},
        {ResponderAction::moveToNextAndShowPreview, ResponderAction::moveToNextAndShowPreview},
    };
    for (const auto& c : cases) {
        PageFixture f;
        auto& page = f.makePage(DisplayElement::biggestFiles);
        auto& list = dynamic_cast<ui::FileListPresenterImpl&>(*page.page().fileListPresenter());
        // Stands in for the inner list giving up the focus; from here the move goes through the
        // file list presenter to the page and on to the recording responder.
        list.moveResponder(c.told, list.listPresenter());
        EXPECT_EQ(f.responder->actions, std::vector<ResponderAction>{c.passed});
    }
}

TEST(FileListWithPreviewPage, MenuActionsFollowTheSelection)
{
    ShownPage f;
    auto& page = f.makePage(DisplayElement::downloads);
    auto info = std::make_shared<FakeSelectionBagInfo>();
    f.configure(page, f.flat({"a.zip", "b.zip"}), info);
    f.putOnScreen(page);

    EXPECT_FALSE(page.canPerformMenuAction(MainMenuActionType::deselectInGroup));
    EXPECT_FALSE(page.canPerformMenuAction(MainMenuActionType::autoselectInGroup));
    EXPECT_TRUE(page.canPerformMenuAction(MainMenuActionType::autoselect));
    EXPECT_FALSE(barOf(page.page()).deselectAllButton().isEnabled()) << "nothing is selected";

    // The page listens to the summary it was given, so a report changes the button inside this
    // call.
    info->report(1, 1'000'000);
    EXPECT_TRUE(barOf(page.page()).deselectAllButton().isEnabled());
    page.performMenuAction(MainMenuActionType::deselectAll);
    EXPECT_EQ(f.model->deselected, std::vector<DisplayElement>{DisplayElement::downloads});
    // The button goes off together with the request; the test neither settles nor reports a new
    // summary in between.
    EXPECT_FALSE(barOf(page.page()).deselectAllButton().isEnabled());

    // Select All asks first; OK selects.
    page.performMenuAction(MainMenuActionType::autoselect);
    ASSERT_EQ(f.alerts->shown.size(), 1u);
    f.alerts->shown[0].completion(0);
    EXPECT_EQ(f.model->selectedAll, std::vector<DisplayElement>{DisplayElement::downloads});

    // Reports the maximum as selected, which leaves nothing to add. The menu item and the button
    // must both follow.
    info->report(2, info->max);
    EXPECT_FALSE(page.canPerformMenuAction(MainMenuActionType::autoselect));
    EXPECT_FALSE(barOf(page.page()).selectAllButton().isEnabled());
    // Performing the action although it cannot be performed must be harmless: the count of alerts
    // stays at the one shown before.
    page.performMenuAction(MainMenuActionType::autoselect);
    EXPECT_EQ(f.alerts->shown.size(), 1u) << "everything is selected already";
}

// The plain fixture puts the page in no window. Neither action may reach the model, and Select All
// may not even ask its question.
TEST(FileListWithPreviewPage, DeselectAllDoesNothingWhileThePageIsInNoWindow)
{
    PageFixture f;
    auto& page = f.makePage(DisplayElement::downloads);
    f.configure(page, f.flat({"a.zip"}));
    page.performMenuAction(MainMenuActionType::deselectAll);
    page.performMenuAction(MainMenuActionType::autoselect);
    EXPECT_TRUE(f.model->deselected.empty());
    EXPECT_TRUE(f.alerts->shown.empty());
    EXPECT_TRUE(f.model->selectedAll.empty());
}

// A caller waiting for the list must not be left hanging. A page that was never configured answers
// null without asking the model, and a page destroyed during the request still passes on the
// model's answer.
TEST(FileListWithPreviewPage, TheRemoveListAlwaysAnswersEvenWithoutAModelOrAfterThePageWent)
{
    PageFixture f;
    auto& unconfigured = f.makePage(DisplayElement::downloads);
    int answers = 0;
    unconfigured.page().generateRemoveList([&](auto list) {
        EXPECT_EQ(list, nullptr);
        ++answers;
    });
    unconfigured.page().updateRemoveList(removal::RemoveListView::plane, [&](auto list) {
        EXPECT_EQ(list, nullptr);
        ++answers;
    });
    f.settle();
    // One answer from each of the two calls; a callback that ran twice or not at all would change
    // the sum.
    EXPECT_EQ(answers, 2);
    EXPECT_TRUE(f.model->removeListRequests.empty());

    auto& page = f.makePage(DisplayElement::biggestFiles);
    f.configure(page, f.flat({"big.iso"}));
    std::shared_ptr<displaylists::RemoveViewRepresentation> received;
    page.page().generateRemoveList([&](auto list) { received = std::move(list); });
    ASSERT_EQ(f.model->removeListRequests.size(), 1u);
    // The request is still open when the page goes, so what is needed to deliver the answer cannot
    // depend on the page being alive.
    f.pages.clear();
    auto list = std::make_shared<FakeRemoveList>();
    f.model->removeListRequests.front().second(list);
    f.settle();
    EXPECT_EQ(received, list);
}

TEST(FileListWithPreviewPage, TypingUpdatesTheEmptyStateAtOnceAndSendsTheSearch)
{
    PageFixture f;
    auto& page = f.makePage(DisplayElement::downloads);
    f.configure(page, f.flat({"a.zip"}));
    // The search text looks like markup on purpose: the model must receive it as typed, and the
    // empty state must show the tags as characters.
    page.page().searchTextDidChange("<b>report</b>");
    EXPECT_EQ(f.model->searches,
              (std::vector<std::pair<std::string, DisplayElement>>{{"<b>report</b>", DisplayElement::downloads}}));
    auto& empty = dynamic_cast<ui::EmptyContentPresenterImpl&>(*page.page().emptyPresenter());
    auto& labels = empty.viewController();
    EXPECT_TRUE(labels.titleLabel().text().contains(QStringLiteral("<b>report</b>")));
    // The text check alone is not enough: by default a QLabel guesses whether its text is rich,
    // and would then draw the tags as bold type.
    EXPECT_EQ(labels.titleLabel().textFormat(), Qt::PlainText);
}

TEST(FileListWithPreviewPage, ChoosingAFileThenAnotherShowsTheSecondInThePreviewAndTheInformation)
{
    ShownPage f;
    auto& page = f.makePage(DisplayElement::biggestFiles);
    // Gives each file its own year in both dates, so the date labels reveal which file the
    // information belongs to.
    auto file = [&](const std::string& path, int year) {
        model::FileItemDisplayContent content;
        content.url = path;
        content.size = 5'000'000;
        content.contentModificationDate = DisplayItemsMaker::date(year, 6, 1);
        content.contentCreationDate = DisplayItemsMaker::date(year, 1, 1);
        return displaylists::FileItemDisplayImpl::create(f.items.center->makeTracker(), content);
    };
    auto a = file("/home/ann/a.iso", 2019);
    auto b = file("/home/ann/b <i>.iso", 2023);
    f.configure(page, std::make_shared<TestStructure>(std::vector<TestStructure::Item>{a, b}));
    f.putOnScreen(page);
    f.afterSelectionDelay();
    auto& preview = dynamic_cast<ui::PreviewPanePresenterImpl&>(*page.page().previewPanePresenter()).viewController();
    auto& info = dynamic_cast<ui::FileInfoPresenterImpl&>(*page.page().fileInfoPresenter()).viewController();
    // No row was selected by the test: the first file of the list is previewed on its own once the
    // selection delay has passed.
    EXPECT_EQ(preview.fileNameLabel()->text(), QStringLiteral("a.iso"));

    // B is chosen before the reads for A have answered.
    auto* outline = page.page().fileListPresenter()->view()->findChild<ui::CommonOutlineView*>();
    ASSERT_TRUE(outline);
    outline->selectRow(1);
    f.afterSelectionDelay();
    // Runs the outstanding reads only now, after the second choice, and settle() then lets their
    // answers through. Anything that still arrives for the first file must not replace the name or
    // the dates of the second.
    f.worker->runUntilIdle();
    f.settle();
    EXPECT_EQ(preview.fileNameLabel()->text(), QStringLiteral("b <i>.iso"));
    EXPECT_EQ(preview.fileNameLabel()->textFormat(), Qt::PlainText);
    // Only the year is looked for, so the check does not depend on how the date is written; 2019
    // here would mean the first file's information was left standing.
    EXPECT_TRUE(info.modificationDateValueLabel()->text().contains(QStringLiteral("2023")))
        << info.modificationDateValueLabel()->text().toStdString();
    EXPECT_TRUE(info.creationDateValueLabel()->text().contains(QStringLiteral("2023")));
}
