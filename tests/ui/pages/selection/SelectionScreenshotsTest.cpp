// The selection-state bar and the no-selection notice, rendered offscreen for
// `make screenshots`.

#include "foundation/ManualExecutor.h"
#include "foundation/MemorySettingsStore.h"
#include "foundation/SettingsStore.h"
#include "ui/frame/WidgetWindowRef.h"
#include "ui/pages/selection/AutoselectionAlertManager.h"
#include "ui/pages/selection/SelectionStatePresenterImpl.h"
#include "ui/shell/QtAlertPresenter.h"

#include "ui/pages/selection/SelectionFakes.h"
#include "ui/support/Screenshots.h"
#include "ui/support/UiTestApplication.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace tdl;
using namespace tdl::uitest;

// One window is photographed three times while the fake bag reports new totals, so the pictures
// also show the bar changing in place. The test asserts only that each picture was saved; how it
// looks is left to the person who opens it.
TEST(SelectionScreenshots, TheBarWithNothingSelectedAndWithASelection)
{
    application();
    auto bar = ui::SelectionStatePresenterImpl::create({});
    auto bag = std::make_shared<FakeSelectionBagInfo>();
    auto generator = std::make_shared<FakeRemoveListGenerator>();
    // No page gateway is passed, since the pictures depend only on the selection summary.
    bar->configure(nullptr, model::DisplayElement::biggestFiles);
    bar->setSelectionState(bag, generator);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(bar->view());
    window.resize(760, 50);
    window.show();
    // Pending layout and paint events have to run before the grab, here and after both reports
    // below.
    QApplication::processEvents();
    EXPECT_TRUE(saveScreenshot(window, QStringLiteral("selection-bar-nothing-selected")));
    bag->report(128, 7'412'000'000);
    QApplication::processEvents();
    EXPECT_TRUE(saveScreenshot(window, QStringLiteral("selection-bar-selected")));
    // One file gives the singular unit, and 999 bytes stays just below a thousand.
    bag->report(1, 999);
    QApplication::processEvents();
    EXPECT_TRUE(saveScreenshot(window, QStringLiteral("selection-bar-one-file")));
}

// The no-selection notice alone, and over a window of 1100×720 and of
// 960×640 where the desktop centres it on its window.
TEST(SelectionScreenshots, TheNoSelectionNotice)
{
    application();
    auto settings = std::make_shared<foundation::MemorySettingsStore>();
    // The standard store is shared by the whole process, so the notice gets an empty one in
    // memory. A fresh store replaces it at the end, and nothing written here reaches later tests.
    foundation::SettingsStore::setStandard(settings);
    auto queue = std::make_shared<foundation::ManualExecutor>();
    ui::QtAlertPresenter alerts(queue);
    for (const QSize size : {QSize(1100, 720), QSize(960, 640)}) {
        QWidget window;
        window.resize(size);
        window.show();
        ui::AutoselectionAlertManager::showNoneSelectedAlert(alerts, ui::windowRefOf(&window), [] {});
        auto* box = window.findChild<QMessageBox*>(QStringLiteral("alert"));
        ASSERT_NE(box, nullptr);
        QApplication::processEvents();
        box->adjustSize();
        // The notice alone is saved in the first pass only, so its file is written once.
        if (size.width() == 1100) {
            EXPECT_TRUE(saveScreenshot(*box, QStringLiteral("no-selection-notice")));
        }
        QPixmap picture = window.grab();
        QPainter painter(&picture);
        painter.fillRect(picture.rect(), QColor(0, 0, 0, 40));
        const QPixmap notice = box->grab();
        // Half the spare width goes on the left: a notice 400 wide on 1100 starts at (1100 - 400)
        // / 2 = 350.
        painter.drawPixmap((size.width() - notice.width()) / 2, (size.height() - notice.height()) / 2, notice);
        painter.end();
        QLabel shot;
        shot.setPixmap(picture);
        shot.resize(size);
        // A notice wider than the window would start at a negative x and lose both edges.
        EXPECT_LE(notice.width(), size.width());
        EXPECT_TRUE(
            saveScreenshot(shot, QStringLiteral("no-selection-notice-%1x%2").arg(size.width()).arg(size.height())));
        box->close();
    }
    foundation::SettingsStore::setStandard(std::make_shared<foundation::MemorySettingsStore>());
}
