/*
 * Checks the bar that joins the search field with the select and deselect buttons. Typing goes
 * through the inner search bar, which passes text and actions on to the page's listener and makes
 * the buttons move aside. Clicks are handed to the same listener together with the presenter, and
 * the gateway is left alone, which the tests confirm by its counters. Title, enabled state and
 * progress are set from outside, as a page would do it. As with the plain search bar, the manual
 * queue must be run or advanced before delayed effects can be seen.
 */
#include "ui/pages/bars/SearchBarWithSelectionActionsPresenterImpl.h"

#include "ui/pages/bars/SearchBarPresenterImpl.h"
#include "ui/pages/bars/SelectionActionProgressIndicator.h"
#include "ui/views/buttons/CustomButton.h"

#include "ui/pages/bars/BarsFakes.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

using namespace tdl;
using namespace tdl::uitest::bars;
using namespace std::chrono_literals;
using ui::MainMenuActionType;
using ui::SearchAction;
using ui::SearchBarWithSelectionActionsPresenter;

namespace {

// Stands in for the page, writing text, actions and button presses into one log so that their
// order can be compared.
struct PageLog final : ui::SearchBarWithSelectionActionsPresenterListener, EventLog {
    void searchTextDidChange(const std::string& text) override { textReported(text); }
    void searchActionDidHappen(SearchAction action) override { actionReported(action); }
    void deselectAllPressed(SearchBarWithSelectionActionsPresenter& presenter) override
    {
        events.emplace_back("deselectAll");
        lastPresenter = &presenter;
    }
    void selectionActionPressed(SearchBarWithSelectionActionsPresenter& presenter) override
    {
        events.emplace_back("selectionAction");
        lastPresenter = &presenter;
    }
    // Not owned, null until a button is pressed, and not reset by take().
    SearchBarWithSelectionActionsPresenter* lastPresenter = nullptr;
};

// A configured bar, shown as a window of its own. isVisible() is false for children of a hidden
// widget, so the visibility checks depend on the show() here.
struct BarFixture : BarsFixture {
    BarFixture()
    {
        bar->setListener(page);
        bar->configure(gateway, model::DisplayElement::biggestFiles);
        bar->view()->resize(600, 26);
        bar->view()->show();
    }
    ui::SearchBarWithSelectionActionsViewController& vc() const { return bar->viewController(); }
    QLineEdit& field() const { return bar->searchBarPresenter().viewController().searchField(); }

    // The queue belongs to the base class, so it exists before this initializer uses it.
    std::shared_ptr<ui::SearchBarWithSelectionActionsPresenterImpl> bar =
        ui::SearchBarWithSelectionActionsPresenterImpl::create(queue, queue->clock());
    std::shared_ptr<PageLog> page = std::make_shared<PageLog>();
};

// With a text the trailing distance drops from 110 to 82 and the gap between the buttons from 10
// to 0. The select button therefore moves by 110 - 82 = 28, and the deselect button by 28 plus the
// closed gap, 38.
TEST(SearchBarWithSelectionActions, TypingMovesTheButtonsAsideAndThePageGetsTheTextAfterTheDelay)
{
    BarFixture f;
    EXPECT_EQ(f.vc().deselectAllTrailingConstraint(), 110);
    EXPECT_EQ(f.vc().buttonsHorizontalConstraint(), 10);
    // Taken before the key, so the moves are measured and do not depend on the width of the
    // titles.
    const int deselectRightBefore = f.vc().deselectAllButton().geometry().right();
    const int selectRightBefore = f.vc().selectAllButton().geometry().right();
    QTest::keyClick(&f.field(), Qt::Key_X);
    f.queue->runUntilIdle();
    EXPECT_TRUE(f.vc().isButtonsHidden());
    EXPECT_EQ(f.vc().deselectAllTrailingConstraint(), 82);
    EXPECT_EQ(f.vc().buttonsHorizontalConstraint(), 0);
    // Both move towards the trailing edge and close up.
    EXPECT_EQ(f.vc().selectAllButton().geometry().right(), selectRightBefore + 28);
    EXPECT_EQ(f.vc().deselectAllButton().geometry().right(), deselectRightBefore + 38);
    // The buttons have already moved, yet the page has heard nothing: the presence of a text is
    // dealt with inside the bar.
    EXPECT_EQ(f.page->take(), Events{});
    f.queue->advanceBy(500ms);
    EXPECT_EQ(f.page->take(), Events{"text:x"});

    QTest::keyClick(&f.field(), Qt::Key_Backspace);
    f.queue->runUntilIdle();
    EXPECT_FALSE(f.vc().isButtonsHidden());
    EXPECT_EQ(f.vc().deselectAllTrailingConstraint(), 110);
    EXPECT_EQ(f.vc().buttonsHorizontalConstraint(), 10);
    f.queue->advanceBy(500ms);
    EXPECT_EQ(f.page->take(), Events{"text:"});
    // The model is the page's business: the bar sends nothing.
    EXPECT_TRUE(f.gateway->searches.empty());
}

TEST(SearchBarWithSelectionActions, EscapeReachesThePageAndTabDoesNot)
{
    BarFixture f;
    QTest::keyClicks(&f.field(), QStringLiteral("ab"));
    QTest::keyClick(&f.field(), Qt::Key_Tab);
    QTest::keyClick(&f.field(), Qt::Key_Escape);
    // The clock moves only now, so the edits' report is still pending when Escape is pressed. It
    // comes after Escape's own two events and carries the emptied text, not "ab".
    f.queue->advanceBy(1s);
    // Escape's own report, then the edits' pending one.
    EXPECT_EQ(f.page->take(), (Events{"text:", "action:cancel", "text:"}));
}

// The cases share one bar and must stay in this order. The third has no title and expects the
// hidden button to keep "Select All" from the second, and the fourth shows it again.
TEST(SearchBarWithSelectionActions, SelectionActionTitleAndState)
{
    struct Case {
        // An empty optional hides the button, which is not the same as an empty title.
        std::optional<QString> title;
        bool enabled;
        bool shown;
        QString shownTitle;
    };
    const std::vector<Case> cases = {
        {QStringLiteral("Auto Select"), true, true, QStringLiteral("Auto Select")},
        {QStringLiteral("Select All"), false, true, QStringLiteral("Select All")},
        {std::nullopt, true, false, QStringLiteral("Select All")},
        // A title shows the hidden button again.
        {QStringLiteral("Select All"), true, true, QStringLiteral("Select All")},
    };
    BarFixture f;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title.value_or(QStringLiteral("(none)")).toStdString());
        f.bar->setSelectionAction(c.title, c.enabled);
        auto& button = f.vc().selectAllButton();
        EXPECT_EQ(button.isVisible(), c.shown);
        EXPECT_EQ(button.title(), c.shownTitle);
        // The enabled state matters only for a button that can be seen, so the hidden case leaves
        // it unchecked.
        if (c.shown) {
            EXPECT_EQ(button.isEnabled(), c.enabled);
        }
    }
}

TEST(SearchBarWithSelectionActions, ClicksReachThePageOnlyWhileTheButtonIsEnabled)
{
    BarFixture f;
    f.bar->setSelectionAction(QStringLiteral("Select All"), true);
    QTest::mouseClick(&f.vc().selectAllButton(), Qt::LeftButton);
    QTest::mouseClick(&f.vc().deselectAllButton(), Qt::LeftButton);
    EXPECT_EQ(f.page->take(), (Events{"selectionAction", "deselectAll"}));
    // The listener gets the outer bar itself, so a page can tell which bar was pressed.
    EXPECT_EQ(f.page->lastPresenter, f.bar.get());

    // Both buttons are disabled by separate calls, and clicks on them must then vanish without an
    // event.
    f.bar->setSelectionAction(QStringLiteral("Select All"), false);
    f.bar->setCanPerformDeselectAllAction(false);
    QTest::mouseClick(&f.vc().selectAllButton(), Qt::LeftButton);
    QTest::mouseClick(&f.vc().deselectAllButton(), Qt::LeftButton);
    EXPECT_EQ(f.page->take(), Events{});
    // Neither the accepted nor the ignored clicks reach the model, since selecting is left to the
    // page.
    EXPECT_EQ(f.gateway->selectAllCount + f.gateway->deselectAllCount, 0);
}

// Two ways of disabling are compared. setCanPerformDeselectAllAction() stores the value and the
// button follows it, while disableDeselectAll() turns off the button alone, so
// canPerformDeselectAllAction() still answers true afterwards.
TEST(SearchBarWithSelectionActions, DeselectAllFollowsThePageAndDisablingKeepsTheStoredValue)
{
    BarFixture f;
    EXPECT_TRUE(f.bar->canPerformDeselectAllAction());
    EXPECT_TRUE(f.vc().deselectAllButton().isEnabled());
    f.bar->setCanPerformDeselectAllAction(false);
    EXPECT_FALSE(f.vc().deselectAllButton().isEnabled());
    f.bar->setCanPerformDeselectAllAction(true);
    EXPECT_TRUE(f.vc().deselectAllButton().isEnabled());
    f.bar->disableDeselectAll();
    EXPECT_FALSE(f.vc().deselectAllButton().isEnabled());
    EXPECT_TRUE(f.bar->canPerformDeselectAllAction());
}

// Progress disables the select button in both halves of the test, and stopping enables it again.
// Only the indicator depends on the search text: it stays hidden once the field holds "x".
TEST(SearchBarWithSelectionActions, ProgressShowsTheIndicatorOnlyWithoutASearchText)
{
    BarFixture f;
    auto& indicator = f.vc().progressIndicator();
    f.bar->startSelectionActionProgress();
    EXPECT_FALSE(f.vc().selectAllButton().isEnabled());
    EXPECT_TRUE(indicator.isVisible());
    EXPECT_TRUE(indicator.isAnimating());
    f.bar->stopSelectionActionProgress();
    EXPECT_TRUE(f.vc().selectAllButton().isEnabled());
    EXPECT_FALSE(indicator.isVisible());
    EXPECT_FALSE(indicator.isAnimating());

    QTest::keyClick(&f.field(), Qt::Key_X);
    // The bar learns of the text only when the queue runs. Without this step it would still count
    // as empty when progress starts.
    f.queue->runUntilIdle();
    f.bar->startSelectionActionProgress();
    EXPECT_FALSE(f.vc().selectAllButton().isEnabled());
    EXPECT_FALSE(indicator.isVisible());
    f.bar->stopSelectionActionProgress();
    EXPECT_TRUE(f.vc().selectAllButton().isEnabled());
}

TEST(SearchBarWithSelectionActions, TheSearchCommandFocusesTheFieldAndOtherCommandsDoNothing)
{
    BarFixture f;
    QWidget window;
    QLineEdit other(&window);
    f.bar->view()->setParent(&window);
    window.show();
    // The focus starts outside the bar, so an unwanted move by one of the other commands would be
    // noticed.
    other.setFocus();
    for (const auto action : {MainMenuActionType::deselectAll, MainMenuActionType::autoselect,
                              MainMenuActionType::showSelected, MainMenuActionType::startOver}) {
        f.bar->performMenuAction(action);
        EXPECT_EQ(window.focusWidget(), &other);
        // The bar reports these commands as possible although performing them changes no focus, so
        // the answer alone does not mean that the bar acts on them.
        EXPECT_TRUE(f.bar->canPerformMenuAction(action));
    }
    EXPECT_TRUE(f.bar->canPerformMenuAction(MainMenuActionType::search));
    f.bar->performMenuAction(MainMenuActionType::search);
    EXPECT_EQ(window.focusWidget(), &f.field());
    // The field already has the focus, and this checks that the call does not take it away.
    f.bar->moveFocus(ui::ResponderAction::moveToNextPresenter);
    EXPECT_EQ(window.focusWidget(), &f.field());
    // The window is destroyed before the fixture and would delete the view as its child while the
    // bar still uses it.
    f.bar->view()->setParent(nullptr);
}

// There are no expectations here. The test passes if typing, a click and two due reports run to
// the end without touching a destroyed object.
TEST(SearchBarWithSelectionActions, TheBarOutlivesNeitherItsSearchBarNorAGonePage)
{
    BarsFixture f;
    auto bar = ui::SearchBarWithSelectionActionsPresenterImpl::create(f.queue, f.queue->clock());
    {
        auto page = std::make_shared<PageLog>();
        // The log lives only in this block, so the bar is left with a listener that has gone.
        bar->setListener(page);
    }
    bar->view()->show();
    QTest::keyClick(&bar->searchBarPresenter().viewController().searchField(), Qt::Key_A);
    QTest::mouseClick(&bar->viewController().deselectAllButton(), Qt::LeftButton);
    f.queue->advanceBy(1s);
    QTest::keyClick(&bar->searchBarPresenter().viewController().searchField(), Qt::Key_B);
    // Lets go of the bar while the report for the second key is still queued, then moves the clock
    // past its due time.
    bar.reset();
    f.queue->advanceBy(1s);
}

}  // namespace
