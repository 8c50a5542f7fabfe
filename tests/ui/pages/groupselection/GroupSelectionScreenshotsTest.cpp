/*
 * Saves pictures of both kinds of group selection panel at two widths; the only check is that
 * saving works. Permissions are written before each picture because they decide which buttons look
 * enabled.
 */
#include "ui/pages/groupselection/GroupSelectionActionsPresenterImpl.h"

#include "ui/support/Screenshots.h"
#include "ui/support/UiTestApplication.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace tdl;
using ui::GroupMultiSelectionPanelType;

namespace {

// Drops each completion unrun, so a clicked button stays disabled and the busy state can be
// pictured.
struct IgnoringPane final : ui::GroupSelectionActionsPresenterListener {
    void deselectAllInGroup(Completion) override {}
    void autoSelectInGroup(Completion) override {}
    void selectAllInGroup(Completion) override {}
};

void render(QWidget& widget, const QString& name)
{
    EXPECT_TRUE(uitest::saveUnfocusedScreenshot(widget, name)) << name.toStdString();
}

// The panel at the width of the file pane of a grouped page in a window of
// 1100 and of 960 pixels.
TEST(GroupSelectionScreenshots, BothPanelsInTheirStates)
{
    uitest::application();
    auto pane = std::make_shared<IgnoringPane>();
    for (const int width : {470, 380}) {
        // Part of each picture's name, so that the second width does not overwrite the first.
        const QString size = QString::number(width);
        auto autoselect = ui::GroupSelectionActionsPresenterImpl::create(GroupMultiSelectionPanelType::autoselect);
        autoselect->listeners().add(pane);
        autoselect->view()->resize(width, 43);
        autoselect->setCanPerformAutoSelectAction(true);
        autoselect->setCanPerformDeselectAction(false);
        render(*autoselect->view(), QStringLiteral("group-actions-auto-select-") + size);
        // Counts as a press only because auto-select was permitted above; its request then stays
        // open for the next picture.
        QTest::mouseClick(&autoselect->viewController().autoSelectButton(), Qt::LeftButton);
        render(*autoselect->view(), QStringLiteral("group-actions-auto-select-busy-") + size);

        auto selectAll = ui::GroupSelectionActionsPresenterImpl::create(GroupMultiSelectionPanelType::selectAll);
        // No pane is added here, since nothing in this panel is clicked.
        selectAll->view()->resize(width, 43);
        selectAll->setCanPerformSelectAllAction(true);
        selectAll->setCanPerformDeselectAction(true);
        render(*selectAll->view(), QStringLiteral("group-actions-select-all-") + size);
    }
}

}  // namespace
