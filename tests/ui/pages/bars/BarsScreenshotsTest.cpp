/*
 * Renders the bars above a page's list to pictures, one test for each kind of bar. The presenters
 * are driven directly, without a page: the test sets a state, answers the gateway's kept reads
 * where there are any, runs the queue and saves the view. States build on each other within a
 * test, so the order of the steps decides what a picture shows.
 */
#include "ui/pages/bars/SearchBarPresenterImpl.h"
#include "ui/pages/bars/SearchBarWithSelectionActionsPresenterImpl.h"
#include "ui/pages/bars/SelectActionsPresenterImpl.h"
#include "ui/pages/bars/SortOptionPresenterImpl.h"
#include "ui/views/buttons/CustomButton.h"

#include "ui/pages/bars/BarsFakes.h"
#include "ui/support/Screenshots.h"

#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

using namespace tdl;
using namespace tdl::uitest::bars;
using model::AppCommonSortOption;
using model::DisplayElement;
using model::SelectionFilterOption;

namespace {

// The picture's name is added to the failure message, since several calls share this one check.
void render(QWidget& widget, const QString& name)
{
    EXPECT_TRUE(uitest::saveUnfocusedScreenshot(widget, name)) << name.toStdString();
}

TEST(BarsScreenshots, SortAndFilterPane)
{
    BarsFixture f;
    auto pane = ui::SortOptionPresenterImpl::create();
    pane->view()->resize(320, 43);
    render(*pane->view(), QStringLiteral("bars-sort-default"));

    pane->configure(f.gateway, DisplayElement::biggestFiles);
    // The gateway can answer only reads it has already kept, so these calls must follow
    // configure().
    f.gateway->answerSort(AppCommonSortOption::dateDescending);
    f.gateway->answerSelection(SelectionFilterOption::selected);
    f.queue->runUntilIdle();
    render(*pane->view(), QStringLiteral("bars-sort-selected-by-date"));

    QTest::mouseClick(&pane->viewController().sortButton(), Qt::LeftButton);
    QMenu& menu = pane->viewController().sortMenu();
    EXPECT_TRUE(uitest::saveScreenshot(menu, QStringLiteral("bars-sort-menu")));
    // The click left the menu open, and it is closed before the pane goes away.
    menu.hide();
}

TEST(BarsScreenshots, SearchBarWithSelectionActions)
{
    BarsFixture f;
    auto bar = ui::SearchBarWithSelectionActionsPresenterImpl::create(f.queue, f.queue->clock());
    bar->view()->resize(640, 26);
    bar->setSelectionAction(QStringLiteral("Select All"), true);
    render(*bar->view(), QStringLiteral("bars-search-default"));

    bar->setSelectionAction(QStringLiteral("Auto Select"), true);
    bar->startSelectionActionProgress();
    bar->disableDeselectAll();
    render(*bar->view(), QStringLiteral("bars-search-auto-select-busy"));
    // Ends the busy state and enables the deselect button again, so that the next picture differs
    // by its search text and not by leftovers.
    bar->stopSelectionActionProgress();
    bar->setCanPerformDeselectAllAction(true);

    auto& field = bar->searchBarPresenter().viewController().searchField();
    QTest::keyClicks(&field, QStringLiteral("holiday <b>2024</b>"));
    // Running the queue without moving the clock is enough here: the layout follows the presence
    // of a text, not the delayed report.
    f.queue->runUntilIdle();
    render(*bar->view(), QStringLiteral("bars-search-with-text"));
}

TEST(BarsScreenshots, AutoSelectAndDeselectAllBar)
{
    // No fixture is used in this test, and Qt needs an application object before the first widget
    // is made.
    uitest::application();
    ui::SelectActionsPresenterImpl bar;
    bar.view()->resize(320, 26);
    render(*bar.view(), QStringLiteral("bars-select-actions-default"));
    bar.setElement(DisplayElement::sameNameFiles);
    render(*bar.view(), QStringLiteral("bars-select-actions-same-names"));
}

}  // namespace
