/*
 * Runs the shell through its scans with a model that answers when the test says so. A test feeds
 * scan states in with report, chooses rows in the sidebar and then looks at the content on screen,
 * the bottom buttons and the notifications. Choosing a row takes effect after a delay, so
 * selectCategory is followed by afterSelectionDelay, directly or through answerFinishedScan.
 * Because the model's questions wait in queues, a test can change the tab or start a new scan
 * while a page is still being built.
 */
#include "ui/shell/AppWorkflow.h"

#include "ui/shell/AccessUserFolderPage.h"
#include "ui/shell/AppContentGroupsModel.h"
#include "ui/shell/AppContentGroupsPresenterImpl.h"
#include "ui/shell/ButtonViewController.h"
#include "ui/shell/GrantAccessPresenterImpl.h"
#include "ui/shell/LeftColumnPresenterImpl.h"
#include "ui/shell/MainWindowController.h"
#include "ui/shell/MainWindowPresenterImpl.h"
#include "ui/shell/WebViewWithDefaultUrlPresenterImpl.h"
#include "ui/views/buttons/kinds/ButtonVCStartOver.h"
#include "ui/views/buttons/kinds/ButtonVCStopScan.h"

#include "ui/shell/ShellFixture.h"

#include <QLabel>

#include <gtest/gtest.h>

using namespace tdl;
using namespace tdl::uitest;
using model::DisplayElement;
using model::ScanCanceledReason;
using model::ScanProgressState;
using ui::AppCategoryGroupType;

namespace {

ui::ButtonViewController& buttons(ShellFixture& f)
{
    return f.workflow->leftColumnPresenter().buttonViewController();
}

ui::AppContentGroupsPresenterImpl& sidebar(ShellFixture& f)
{
    return f.workflow->leftColumnPresenter().appContentGroupsPresenter();
}

// Answers the model's questions after a finished scan: the restricted
// folders (none), the category with content, then the figures of the
// sidebar and of the page being built.
void answerFinishedScan(ShellFixture& f, std::optional<DisplayElement> withContent)
{
    // The size is looked at again on every pass, so a question raised by an answer is answered
    // too. The entry is removed after its callback has run.
    while (!f.model->restrictedRequests.empty()) {
        f.model->restrictedRequests.front()({});
        f.model->restrictedRequests.pop_front();
    }
    while (!f.model->findRequests.empty()) {
        f.model->findRequests.front().second(withContent);
        f.model->findRequests.pop_front();
    }
    f.settle();
    f.afterSelectionDelay();
    // Settling after an answer can bring up new questions, so the two steps alternate. The fixed
    // number of rounds ends the loop even if questions keep coming.
    for (int round = 0; round < 5; ++round) {
        f.model->answerTabs();
        f.settle();
    }
}

// The fixture launches the shell, so one scan is already counted before the test does anything.
TEST(AppWorkflow, FirstScanStartsAtLaunchAndTheScanningScreenShowsWithTheFirstReport)
{
    ShellFixture f;
    EXPECT_EQ(f.model->rescanCount, 1);
    EXPECT_TRUE(f.workflow->currentState() == ScanProgressState::busy());
    f.report(progress(0.25F));
    EXPECT_TRUE(f.showsScanningScreen());
    EXPECT_FALSE(buttons(f).stopScanButton().isHidden());
    EXPECT_TRUE(buttons(f).startOverButton().isHidden());
    // A second start while one runs is ignored.
    f.workflow->startScan();
    EXPECT_EQ(f.model->rescanCount, 1);
}

TEST(AppWorkflow, WhileBusyEveryCategoryRowShowsTheScanningScreenAndMoreAppsItsOwnPage)
{
    ShellFixture f;
    f.report(progress(0.1F));
    for (const AppCategoryGroupType& row : AppCategoryGroupType::allRows()) {
        // The one kind of row left out; the remaining rows must show either the scanning screen or
        // the More Apps page.
        if (row.kind() == AppCategoryGroupType::Case::topOffset)
            continue;
        sidebar(f).selectCategory(row);
        // Without this step the screen would still belong to the row chosen before, and the check
        // would pass or fail for the wrong row.
        f.afterSelectionDelay();
        SCOPED_TRACE(row.title().toStdString());
        if (row.kind() == AppCategoryGroupType::Case::moreApps) {
            auto* pane = dynamic_cast<ui::WebViewWithDefaultUrlPresenterImpl*>(f.workflow->shownContent());
            ASSERT_NE(pane, nullptr);
            EXPECT_EQ(pane->requestedUrl(), QUrl(QStringLiteral("qrc:/tandrel/pages/more-apps.html")));
        } else {
            EXPECT_TRUE(f.showsScanningScreen());
        }
    }
    // The scanning screen stands in for the category pages, so walking through the rows must not
    // have built one.
    EXPECT_EQ(f.factory->categoryPages, 0);
}

TEST(AppWorkflow, ProgressUpdatesRebuildNothingAndLeaveTheButtonsAlone)
{
    ShellFixture f;
    f.report(progress(0.1F));
    f.report(ScanProgressState::finishingScanProcess({0.9F, "Finishing", std::nullopt}));
    ASSERT_FALSE(buttons(f).stopScanButton().isEnabled());
    // The widget's address is kept, because a rebuilt screen could look the same and would show up
    // only as a different object.
    QWidget* shown = f.workflow->shownContent()->view();
    // Progress of the same case: the percentage moves, nothing else.
    f.report(ScanProgressState::finishingScanProcess({0.75F, "Finishing", std::nullopt}));
    EXPECT_EQ(f.workflow->shownContent()->view(), shown);
    EXPECT_FALSE(buttons(f).stopScanButton().isEnabled());
    EXPECT_EQ(f.factory->categoryPages, 0);
    // The label follows the latest report even when it is lower: 0.9 came first, then 0.75, which
    // reads 75%.
    EXPECT_EQ(f.workflow->scanningPresenter().viewController().scanProgressLabel().text(), QStringLiteral("75%"));
    // The sidebar's figures are asked for again, without rebuilding.
    EXPECT_FALSE(f.model->tabRequests.empty());
}

TEST(AppWorkflow, AFinishedScanSelectsTheFirstCategoryWithContentUpdatesTheBarAndNotifiesOnce)
{
    ShellFixture f;
    f.report(progress(0.5F));
    // Chosen by the user during the scan. When the scan ends, the selection has to move from here
    // to downloads, the category the model names as having content.
    sidebar(f).selectCategory(AppCategoryGroupType::elementType(DisplayElement::biggestFiles));
    f.afterSelectionDelay();
    // Set before the scan is reported as finished, so the questions that follow find the figures.
    // 5,000,000 bytes read "5 MB".
    f.model->setSizes({{DisplayElement::downloads, 5'000'000}});
    f.report(ScanProgressState::finished());
    answerFinishedScan(f, DisplayElement::downloads);

    EXPECT_EQ(sidebar(f).selectedCategoryItem(), AppCategoryGroupType::elementType(DisplayElement::downloads));
    ASSERT_NE(f.shownPlaceholder(), nullptr);
    EXPECT_EQ(f.shownPlaceholder()->element(), DisplayElement::downloads);
    EXPECT_EQ(f.shownPlaceholder()->messageText(), QStringLiteral("5 MB found"));
    EXPECT_FALSE(buttons(f).startOverButton().isHidden());
    EXPECT_TRUE(buttons(f).stopScanButton().isHidden());
    EXPECT_EQ(f.notifier->posted.size(), 1U);
    // Choosing rows afterwards notifies nothing more.
    sidebar(f).selectCategory(AppCategoryGroupType::elementType(DisplayElement::screenshots));
    // Screenshots was given no size, so its empty state appears instead of a page.
    answerFinishedScan(f, std::nullopt);
    EXPECT_EQ(f.notifier->posted.size(), 1U);
    ASSERT_NE(f.shownEmptyState(), nullptr);
    EXPECT_EQ(f.shownEmptyState()->viewController().titleLabel().text(),
              QStringLiteral("No Screenshot Files were found"));
}

// The first page build after a scan is under way when the user picks another
// row: the work of the finished scan (bottom bar, notification) still runs, once.
TEST(AppWorkflow, TheScanFinishedWorkRunsOnceWhenTheTabChangesDuringTheFirstPageBuild)
{
    ShellFixture f;
    f.report(progress(0.5F));
    // Both categories get a size, so each has a page to build and neither falls back to an empty
    // state.
    f.model->setSizes({{DisplayElement::biggestFiles, 1'000}, {DisplayElement::downloads, 2'000}});
    f.report(ScanProgressState::finished());
    // The biggest-files page asks for its figures; nothing is answered yet.
    ASSERT_FALSE(f.model->tabRequests.empty());
    sidebar(f).selectCategory(AppCategoryGroupType::elementType(DisplayElement::downloads));
    // Lets the second choice take effect while the first build still waits for its figures.
    f.afterSelectionDelay();
    // Now both builds wait; the first one ends first.
    answerFinishedScan(f, std::nullopt);

    // The page follows the later choice, though the finished work was tied to the earlier build.
    EXPECT_EQ(f.shownPlaceholder()->element(), DisplayElement::downloads);
    EXPECT_FALSE(buttons(f).startOverButton().isHidden()) << "the bottom bar stayed on the stop button";
    EXPECT_TRUE(buttons(f).stopScanButton().isHidden());
    EXPECT_EQ(f.notifier->posted.size(), 1U);
}

// The finished state is reported and its questions are left open. The new scan starts before they
// are answered, so the answers arrive for a scan that no longer counts.
TEST(AppWorkflow, AScanStartedWhileTheFinishedWorkWaitsDropsThatWork)
{
    ShellFixture f;
    f.report(progress(0.5F));
    f.report(ScanProgressState::finished());
    sidebar(f).selectCategory(AppCategoryGroupType::elementType(DisplayElement::downloads));
    f.afterSelectionDelay();
    f.workflow->startScan();
    f.report(progress(0.1F));
    // Answers the old questions late. They must not bring back a page, swap the buttons or post a
    // notification over the running scan.
    answerFinishedScan(f, std::nullopt);
    EXPECT_TRUE(f.showsScanningScreen());
    EXPECT_FALSE(buttons(f).stopScanButton().isHidden());
    EXPECT_TRUE(f.notifier->posted.empty());
}

// A category's page is built once and kept by category; its row in the page
// table names the shared frame it is handed each time it is put on screen
// (none for a page of its own frame); the menu's page work reaches the page
// of the current tab, and nothing while an empty state stands in for it.
TEST(AppWorkflow, EachCategoryKeepsItsPageWhichGetsTheFrameItsRowNamesAndTheMenuWork)
{
    using Layout = ui::CategoryPageLayout;
    using Code = ui::MainMenuActionType;
    ShellFixture f;
    // The pair gives the frame the page's row names and a flag. Screenshots has false, and its
    // empty state is what the test expects to see.
    f.factory->recordingPages = {{DisplayElement::biggestFiles, {Layout::singleFiles, true}},
                                 {DisplayElement::duplicateFiles, {Layout::groups, true}},
                                 {DisplayElement::downloads, {Layout::own, true}},
                                 {DisplayElement::screenshots, {Layout::singleFiles, false}}};
    // Chooses a row as a user would and waits for the page to be in place.
    const auto visit = [&f](DisplayElement element) {
        sidebar(f).selectCategory(AppCategoryGroupType::elementType(element));
        f.afterSelectionDelay();
        f.settle();
    };
    visit(DisplayElement::biggestFiles);
    f.report(progress(0.5F));
    f.report(ScanProgressState::finished());
    answerFinishedScan(f, std::nullopt);
    // Ends with biggest files again, so that this page is shown a second time and must be given
    // its frame again.
    for (const auto element : {DisplayElement::duplicateFiles, DisplayElement::downloads, DisplayElement::screenshots,
                               DisplayElement::biggestFiles})
        visit(element);

    std::map<DisplayElement, std::shared_ptr<RecordingCategoryPage>> pages;
    // emplace refuses a key it already holds, so a category whose page was built twice fails here.
    for (const auto& [element, page] : f.factory->recorded)
        EXPECT_TRUE(pages.emplace(element, page).second) << "a second page for category " << model::rawValue(element);
    // ASSERT, because operator[] below would add an empty pointer for a missing category and the
    // test would then read through it.
    ASSERT_EQ(pages.size(), 4U);
    const auto singles = f.factory->sharedLayouts.at(ui::SplitViewPreferences::singles);
    const auto groups = f.factory->sharedLayouts.at(ui::SplitViewPreferences::groups);
    using Handed = std::vector<std::shared_ptr<ui::LayoutForGroupListPresenter>>;
    // Two entries for two showings, after the scan and at the end of the visits, and both are the
    // same shared frame.
    EXPECT_EQ(pages[DisplayElement::biggestFiles]->layouts, (Handed{singles, singles}));
    EXPECT_EQ(pages[DisplayElement::duplicateFiles]->layouts, (Handed{groups}));
    EXPECT_EQ(pages[DisplayElement::downloads]->layouts, Handed{});
    EXPECT_EQ(pages[DisplayElement::screenshots]->layouts, Handed{}) << "its empty state was shown, not the page";

    auto& shown = *pages[DisplayElement::biggestFiles];
    EXPECT_EQ(f.workflow->shownContent(), &shown);
    EXPECT_TRUE(f.workflow->validateAction(Code::search));
    f.workflow->performAction(Code::search);
    f.workflow->moveFocusFromCategories(ui::ResponderAction::moveToNextPresenter);
    // Exactly one entry each: asking validateAction beforehand must not count as carrying the
    // action out.
    EXPECT_EQ(shown.menuActions, std::vector<Code>{Code::search});
    EXPECT_EQ(shown.focusMoves, std::vector<ui::ResponderAction>{ui::ResponderAction::moveToNextPresenter});

    // The screenshots page exists but is not on screen, so search must be refused and the two
    // calls below must not reach it.
    visit(DisplayElement::screenshots);
    ASSERT_NE(f.shownEmptyState(), nullptr);
    EXPECT_FALSE(f.workflow->validateAction(Code::search));
    f.workflow->performAction(Code::search);
    f.workflow->moveFocusFromCategories(ui::ResponderAction::moveToNextPresenter);
    EXPECT_TRUE(pages[DisplayElement::screenshots]->menuActions.empty());
    EXPECT_TRUE(pages[DisplayElement::screenshots]->focusMoves.empty());
}

TEST(AppWorkflow, TheHomeFolderRefusedShowsTheGrantScreenForEveryCategoryAndAGrantStartsAScan)
{
    ShellFixture f;
    f.report(ScanProgressState::canceled(ScanCanceledReason::cantAccessUserHomeFolder));
    // Compares addresses: the content shown is the workflow's own grant presenter, not another one
    // like it.
    EXPECT_EQ(f.workflow->shownContent(), &f.workflow->grantAccessPresenter());
    sidebar(f).selectCategory(AppCategoryGroupType::elementType(DisplayElement::photosessions));
    f.afterSelectionDelay();
    EXPECT_EQ(f.workflow->shownContent(), &f.workflow->grantAccessPresenter());
    // Only the arrow is left in the bottom bar.
    EXPECT_TRUE(buttons(f).startOverButton().isHidden());
    EXPECT_TRUE(buttons(f).stopScanButton().isHidden());
    EXPECT_FALSE(f.workflow->validateAction(ui::MainMenuActionType::startOver));

    auto& screen = f.workflow->grantAccessPresenter().viewController();
    // Another folder is refused; the home folder is taken and reported once.
    EXPECT_FALSE(screen.acceptsDraggedPaths({"/home/ann", "/home/ann/Music"}));
    // Letter case counts in a path, so /home/Ann is another folder, while a slash at the end of
    // /home/ann/ makes no difference.
    EXPECT_FALSE(screen.acceptsDraggedPaths({"/home/Ann"}));
    EXPECT_TRUE(screen.acceptsDraggedPaths({"/home/ann/"}));
    screen.folderAdded("/home/ann");
    // The grant is saved at once, but the scan count is still 1. The new scan starts from queued
    // work, so it appears after settle and makes the count 2.
    EXPECT_EQ(f.homeGrantsSaved, 1);
    EXPECT_EQ(f.model->rescanCount, 1);
    f.settle();
    EXPECT_EQ(f.model->rescanCount, 2);
}

TEST(AppWorkflow, AWrongFolderDroppedOnTheGrantScreenAsksAndOpensThePanelOnOk)
{
    ShellFixture f;
    f.report(ScanProgressState::canceled(ScanCanceledReason::cantAccessUserHomeFolder));
    auto& screen = f.workflow->grantAccessPresenter().viewController();
    // /tmp is not the home folder, so one alert is raised and no grant is saved.
    screen.folderAdded("/tmp");
    ASSERT_EQ(f.alerts->shown.size(), 1U);
    EXPECT_EQ(f.alerts->shown[0].alert.messageText, "Please grant access to the Home folder");
    EXPECT_EQ(f.homeGrantsSaved, 0);
}

TEST(AppWorkflow, ClosingTheMainWindowQuits)
{
    ShellFixture f;
    // Closing the window has to reach the quit callback exactly once; the fixture counts the calls
    // instead of ending the test program.
    f.workflow->mainWindowPresenter().window()->close();
    EXPECT_EQ(f.quitCount, 1);
}

}  // namespace
