/*
 * Checks a bar whose auto-select button comes and goes with the current element, while its
 * deselect-all button stays unless a flag turns it off. Both buttons run closures handed in from
 * outside, and the tests click them with mouse events to see which closure ran. Each test builds
 * its own fixture, which shows the bar first, since isVisible() is false for a child of a hidden
 * window.
 */
#include "ui/pages/bars/SelectActionsPresenterImpl.h"

#include "ui/views/buttons/CustomButton.h"

#include "ui/pages/bars/BarsFakes.h"

#include <QTest>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using namespace tdl;
using model::DisplayElement;

namespace {

struct SelectActionsFixture : uitest::WithApplication {
    SelectActionsFixture()
    {
        bar.view()->resize(300, 26);
        bar.view()->show();
    }
    ui::SelectActionsPresenterImpl bar;
};

TEST(SelectActions, AutoSelectIsShownOnlyForSameNameFiles)
{
    SelectActionsFixture f;
    EXPECT_FALSE(f.bar.viewController().autoSelectButton().isVisible());
    EXPECT_TRUE(f.bar.viewController().deselectAllButton().isVisible());
    // One bar goes through the rows in order, so the third row checks that the button comes back
    // after duplicateFiles hid it, and the fourth that clearing the element hides it again.
    const std::vector<std::pair<std::optional<DisplayElement>, bool>> cases = {
        {DisplayElement::sameNameFiles, true}, {DisplayElement::duplicateFiles, false},
        {DisplayElement::sameNameFiles, true}, {std::nullopt, false},
        {DisplayElement::biggestFiles, false}, {DisplayElement::photosessions, false},
    };
    for (const auto& [element, shown] : cases) {
        SCOPED_TRACE(element ? static_cast<int>(*element) : -1);
        f.bar.setElement(element);
        EXPECT_EQ(f.bar.element(), element);
        EXPECT_EQ(f.bar.viewController().autoSelectButton().isVisible(), shown);
        EXPECT_TRUE(f.bar.viewController().deselectAllButton().isVisible());
    }
}

TEST(SelectActions, EachButtonRunsItsLatestClosureAndNoneDoesNothing)
{
    SelectActionsFixture f;
    f.bar.setElement(DisplayElement::sameNameFiles);
    auto& autoSelect = f.bar.viewController().autoSelectButton();
    auto& deselectAll = f.bar.viewController().deselectAllButton();
    // No closure is set yet, so these clicks must pass without doing anything.
    QTest::mouseClick(&autoSelect, Qt::LeftButton);
    QTest::mouseClick(&deselectAll, Qt::LeftButton);

    std::vector<std::string> runs;
    // Setting a second closure replaces the first: one click adds "auto" and not "first auto".
    f.bar.setAutoSelectAction([&] { runs.emplace_back("first auto"); });
    f.bar.setAutoSelectAction([&] { runs.emplace_back("auto"); });
    f.bar.setDeselectAllAction([&] { runs.emplace_back("deselect"); });
    QTest::mouseClick(&autoSelect, Qt::LeftButton);
    QTest::mouseClick(&deselectAll, Qt::LeftButton);
    EXPECT_EQ(runs, (std::vector<std::string>{"auto", "deselect"}));

    // An empty closure takes the action away again, so the click leaves the two entries already
    // logged.
    f.bar.setDeselectAllAction({});
    QTest::mouseClick(&deselectAll, Qt::LeftButton);
    EXPECT_EQ(runs.size(), 2u);
}

TEST(SelectActions, TheDeselectAllFlagHidesItsButton)
{
    SelectActionsFixture f;
    f.bar.viewController().setEnableDeselectAllAction(false);
    EXPECT_FALSE(f.bar.viewController().deselectAllButton().isVisible());
    f.bar.viewController().setEnableDeselectAllAction(true);
    EXPECT_TRUE(f.bar.viewController().deselectAllButton().isVisible());
}

}  // namespace
