// A removal that took every file of a category: the bar tells the
// coordinator, which shows the category's empty state.

#include "ui/pages/selection/SelectionStatePresenterImpl.h"
#include "ui/shell/AppContentGroupsPresenterImpl.h"
#include "ui/shell/LeftColumnPresenterImpl.h"
#include "ui/shell/MainMenuResponderObject.h"
#include "ui/shell/MainWindowController.h"
#include "ui/shell/MainWindowPresenterImpl.h"

#include "ui/pages/selection/SelectionFakes.h"
#include "ui/shell/ShellFixture.h"

#include <QAction>
#include <QLabel>

#include <gtest/gtest.h>

using namespace tdl;
using namespace tdl::uitest;
using model::DisplayElement;
using model::ScanProgressState;

TEST(FullRemoval, TheCoordinatorShowsTheEmptyStateAfterEveryFileWasRemoved)
{
    ShellFixture f;
    f.report(progress(0.5F));
    f.model->setSizes({{DisplayElement::downloads, 5'000'000}});
    f.report(ScanProgressState::finished());
    auto& sidebar = f.workflow->leftColumnPresenter().appContentGroupsPresenter();
    sidebar.selectCategory(ui::AppCategoryGroupType::elementType(DisplayElement::downloads));
    f.afterSelectionDelay();
    f.answerAll();
    // This is the baseline: without it, an empty state that was already up would satisfy the
    // checks at the end.
    ASSERT_EQ(f.shownEmptyState(), nullptr) << "the downloads page is shown";

    auto bar = ui::SelectionStatePresenterImpl::create({});
    auto bag = std::make_shared<FakeSelectionBagInfo>();
    bar->configure(nullptr, DisplayElement::downloads);
    // The generator pointer is empty because this test never presses Next, so no remove list is
    // asked for.
    bar->setSelectionState(bag, std::weak_ptr<ui::RemoveListGenerator>());
    // This is the link under test: the bar reports the full removal to the same coordinator that
    // owns the sidebar and pages above.
    bar->setRemoveActionsListener(f.workflow);
    // The bar first sees a normal selection, 5,000,000 of the bag's default 10,000,000 bytes, so
    // the later report is a real change.
    bag->report(4, 5'000'000);
    bag->max = 0;
    // Setting max and allRemoved tells nobody. Both must be in place before report(0, 0), because
    // listeners read them during that call.
    bag->allRemoved = true;
    bag->report(0, 0);
    f.settle();
    // An assertion that stops the test, since the next lines dereference the pointer.
    ASSERT_NE(f.shownEmptyState(), nullptr);
    EXPECT_EQ(f.shownEmptyState()->viewController().titleLabel().text(), QStringLiteral("No Download Files "));
    EXPECT_EQ(f.shownEmptyState()->element(), DisplayElement::downloads);
}

// The bar over the real main window: Next slides one sheet in, the main menu
// asks the bar about Deselect All, and disables it while the sheet is up.
TEST(FullRemoval, NextOpensOneSheetOnTheMainWindowAndTheMenuFollowsTheBar)
{
    ShellFixture f;
    f.report(ScanProgressState::finished());
    auto* window = f.workflow->mainWindowPresenter().window();
    window->show();
    ui::SelectionStatePresenterImpl::Environment environment;
    environment.sheetContainer = [&f]() -> ui::SheetContainerPresenter* { return &f.workflow->mainWindowPresenter(); };
    // Counts how often the bar builds a remove sheet, which is how the test tells one sheet from
    // two.
    int made = 0;
    environment.makeRemovePresenter = [&made] {
        ++made;
        return std::make_shared<FakeRemovePresenter>();
    };
    // Passes the bar's validator on to the main menu's responder, so that validating Deselect All
    // can reach the bar.
    environment.setDeselectValidator = [&f](std::weak_ptr<ui::MainMenuResponderObjectDeselectValidator> validator) {
        f.workflow->responder().setDeselectValidator(std::move(validator));
    };
    auto bar = ui::SelectionStatePresenterImpl::create(std::move(environment));
    auto bag = std::make_shared<FakeSelectionBagInfo>();
    auto generator = std::make_shared<FakeRemoveListGenerator>();
    bar->configure(nullptr, DisplayElement::biggestFiles);
    bar->setSelectionState(bag, generator);
    // The page's bar as the bottom of the window's content.
    bar->view()->setParent(window->centralWidget());
    // Qt hides a widget when its parent changes, so the view has to be shown again.
    bar->view()->show();
    bag->report(2, 2000);

    QAction* deselect = f.workflow->responder().actionFor(ui::MainMenuActionType::deselectAll);
    // The action's enabled state is refreshed by validate, so it is called before each reading.
    f.workflow->responder().validate(deselect);
    EXPECT_TRUE(deselect->isEnabled());

    bar->nextPressed();
    // The second press comes while the first list request is unanswered, and it must not queue
    // another.
    bar->nextPressed();
    ASSERT_EQ(generator->generated.size(), 1U);
    generator->answerGenerate(std::make_shared<FakeRemoveList>());
    EXPECT_EQ(made, 1);
    ASSERT_NE(f.workflow->mainWindowPresenter().sheetPresenter(), nullptr);
    EXPECT_FALSE(bar->isOpening());
    f.workflow->responder().validate(deselect);
    EXPECT_FALSE(deselect->isEnabled()) << "a sheet is up";

    bar->nextPressed();
    // Answering takes the oldest waiting request, so this line relies on the third press having
    // asked for a list again.
    generator->answerGenerate(std::make_shared<FakeRemoveList>());
    EXPECT_EQ(made, 1) << "never a second sheet";
    EXPECT_TRUE(f.workflow->mainWindowPresenter().dismissSheet());
    // A Qt parent deletes its children, so the bar's view is taken out of the window before either
    // is torn down.
    bar->view()->setParent(nullptr);
}
