// The selection-state bar, rendered offscreen for `make screenshots`.

#include "ui/pages/selection/SelectionStatePresenterImpl.h"

#include "ui/pages/selection/SelectionFakes.h"
#include "ui/support/Screenshots.h"
#include "ui/support/UiTestApplication.h"

#include <QApplication>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace tdl;
using namespace tdl::uitest;

TEST(SelectionScreenshots, TheBarWithNothingSelectedAndWithASelection)
{
    application();
    auto bar = ui::SelectionStatePresenterImpl::create({});
    auto bag = std::make_shared<FakeSelectionBagInfo>();
    auto generator = std::make_shared<FakeRemoveListGenerator>();
    bar->configure(nullptr, model::DisplayElement::biggestFiles);
    bar->setSelectionState(bag, generator);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(bar->view());
    window.resize(760, 50);
    window.show();
    QApplication::processEvents();
    EXPECT_TRUE(saveScreenshot(window, QStringLiteral("selection-bar-nothing-selected")));
    bag->report(128, 7'412'000'000);
    QApplication::processEvents();
    EXPECT_TRUE(saveScreenshot(window, QStringLiteral("selection-bar-selected")));
    bag->report(1, 999);
    QApplication::processEvents();
    EXPECT_TRUE(saveScreenshot(window, QStringLiteral("selection-bar-one-file")));
}
