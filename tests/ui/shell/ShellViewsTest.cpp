/*
 * Checks the main window's sidebar, button bar, scanning screen, scan notification and stored
 * placement. Tests of the whole window build a ShellFixture, feed its model sizes and scan states,
 * let the answers arrive with answerTabs and settle or with answerAll, and then read the sidebar's
 * model and widgets. The others build one object on its own, after application() because widgets
 * need a QApplication, and hand it a manual queue, fake clock or fake notifier where it takes one.
 * Time in those tests passes when the test advances it, so delays are checked without waiting.
 */
#include "ui/shell/AppContentGroupsModel.h"
#include "ui/shell/AppContentGroupsPresenterImpl.h"
#include "ui/shell/ButtonViewController.h"
#include "ui/shell/LeftColumnPresenterImpl.h"
#include "ui/shell/MainWindowContentPresenterImpl.h"
#include "ui/shell/MainWindowController.h"
#include "ui/shell/MainWindowPresenterImpl.h"
#include "ui/shell/ScanningStatePresenterImpl.h"
#include "ui/shell/ScanningStateViewController.h"
#include "ui/shell/UserNotificationsManager.h"
#include "ui/views/buttons/kinds/ButtonVCArrowLeftRight.h"
#include "ui/views/buttons/kinds/ButtonVCStartOver.h"
#include "ui/views/buttons/kinds/ButtonVCStartOverSmall.h"
#include "ui/views/buttons/kinds/ButtonVCStopScan.h"
#include "ui/views/buttons/kinds/ButtonVCStopScanSmall.h"
#include "ui/views/split/TwoComponentsSplitViewController.h"

#include "ui/shell/ShellFixture.h"

#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

using namespace tdl;
using namespace tdl::uitest;
using model::DisplayElement;
using model::ScanProgressState;
using ui::AppCategoryGroupType;
using ui::AppContentGroupsModel;

namespace {

// Row 7 is the spacer: its title is empty, it is 40 high where the other rows are 50, and it
// cannot be selected. The row numbers fixed here are the ones the other sidebar tests index by,
// such as 3 for Screenshots and 8 for More Apps.
TEST(Sidebar, NineRowsInOrderWithTheirHeightsAndOnlyCategoriesChoosable)
{
    ShellFixture f;
    auto& presenter = f.workflow->leftColumnPresenter().appContentGroupsPresenter();
    const auto& model = presenter.model();
    const QStringList titles = {QStringLiteral("Largest Files"),      QStringLiteral("Downloads"),
                                QStringLiteral("Installer Packages"), QStringLiteral("Screenshots"),
                                QStringLiteral("Duplicate Files"),    QStringLiteral("Same Name Files"),
                                QStringLiteral("Photo Series"),       QString(),
                                QStringLiteral("More Apps")};
    ASSERT_EQ(model.rowCount(), 9);
    // The list needs a real size and a finished layout before visualRect gives usable heights and
    // click positions, hence the resize and the round of events.
    f.workflow->mainWindowPresenter().window()->resize(1100, 720);
    QApplication::processEvents();
    for (int row = 0; row < 9; ++row) {
        SCOPED_TRACE(row);
        const QModelIndex index = model.index(row);
        EXPECT_EQ(index.data(Qt::AccessibleTextRole).toString(), titles[row]);
        const int height = row == 7 ? 40 : 50;
        EXPECT_EQ(presenter.listView().visualRect(index).height(), height);
        EXPECT_EQ(model.flags(index).testFlag(Qt::ItemIsSelectable), row != 7);
    }
    // Clicking the spacer keeps the choice.
    presenter.selectCategory(AppCategoryGroupType::elementType(DisplayElement::screenshots));
    QTest::mouseClick(presenter.listView().viewport(), Qt::LeftButton, {},
                      presenter.listView().visualRect(model.index(7)).center());
    // A choice takes effect after a delay, so a wrong change caused by the click would show up
    // only once that delay is over.
    f.afterSelectionDelay();
    EXPECT_EQ(presenter.selectedCategoryItem(), AppCategoryGroupType::elementType(DisplayElement::screenshots));
    // A burst of choices gives one report, with the last row.
    presenter.selectCategory(AppCategoryGroupType::elementType(DisplayElement::downloads));
    // Chosen before the delay for Downloads has run out, so More Apps takes its place and is the
    // tab the workflow ends on.
    presenter.selectCategory(AppCategoryGroupType::moreApps());
    f.afterSelectionDelay();
    EXPECT_EQ(f.workflow->currentTab(), AppCategoryGroupType::moreApps());
}

// Goes from a running scan, where rows 0 to 6 show a spinner, to a finished one with two known
// sizes and one category still scanning. The rows must be updated by dataChanged and not by a
// model reset, since a reset makes a view drop its selection and current row.
TEST(Sidebar, RowsShowTheirSizeOrASpinnerAndChangeInPlace)
{
    ShellFixture f;
    auto& model = f.workflow->leftColumnPresenter().appContentGroupsPresenter().model();
    f.model->setSizes({}, true);
    f.report(progress(0.2F));
    f.model->answerTabs();
    f.settle();
    for (int row = 0; row < 7; ++row)
        EXPECT_TRUE(model.index(row).data(AppContentGroupsModel::ScanningRole).toBool()) << row;
    EXPECT_FALSE(model.index(8).data(AppContentGroupsModel::ScanningRole).toBool());

    int resets = 0;
    int changed = 0;
    // Connected after the first load has settled, so the counters see just the changes made by the
    // second set of figures.
    QObject::connect(&model, &QAbstractItemModel::modelReset, [&] { ++resets; });
    QObject::connect(&model, &QAbstractItemModel::dataChanged, [&] { ++changed; });
    f.model->setSizes({{DisplayElement::biggestFiles, 1}, {DisplayElement::downloads, 1'234'567}});
    f.model->setScanning(DisplayElement::screenshots, true);
    f.report(ScanProgressState::finished());
    // Several rounds, so that a request made while an earlier round settles is answered too before
    // the counters are read.
    for (int round = 0; round < 4; ++round) {
        f.model->answerTabs();
        f.settle();
    }
    EXPECT_EQ(resets, 0);
    // Rows 0 to 6 were all spinning. Row 3 still is, so the six others, 0, 1, 2, 4, 5 and 6, give
    // one dataChanged apiece; a higher count would mean that rows are reported without having
    // changed.
    EXPECT_EQ(changed, 6) << "the screenshots row did not change";
    EXPECT_EQ(model.index(0).data(AppContentGroupsModel::SizeTextRole).toString(), QStringLiteral("1 B"));
    // Sizes use decimal units with one decimal place: 1,234,567 bytes are 1.23 million, shown as
    // 1.2 MB.
    EXPECT_EQ(model.index(1).data(AppContentGroupsModel::SizeTextRole).toString(), QStringLiteral("1.2 MB"));
    // Row 2 has stopped scanning but was given no size, so its text is empty and not a zero.
    EXPECT_EQ(model.index(2).data(AppContentGroupsModel::SizeTextRole).toString(), QString());
    EXPECT_TRUE(model.index(3).data(AppContentGroupsModel::ScanningRole).toBool());
    EXPECT_FALSE(model.index(1).data(AppContentGroupsModel::ScanningRole).toBool());
}

// One click on the expand/collapse button must change the split width, the row texts, the tool
// tips and the stored setting together, and a second click must bring the width and the row text
// back. The button's tool tip names what the next click will do, not the present form.
TEST(Sidebar, CollapsedAndExpandedWidthsToolTipsAndTheStoredForm)
{
    ShellFixture f;
    auto* window = f.workflow->mainWindowPresenter().window();
    window->resize(1100, 720);
    QApplication::processEvents();
    auto& content = f.workflow->mainWindowContentPresenter();
    auto& split = content.splitView();
    auto& buttons = f.workflow->leftColumnPresenter().buttonViewController();
    auto& model = f.workflow->leftColumnPresenter().appContentGroupsPresenter().model();
    EXPECT_EQ(split.firstContainerView().width(), 294);
    EXPECT_EQ(buttons.expandCollapseButton().toolTip(), QStringLiteral("Collapse Category List"));
    // Expanded rows have no tool tip for a category without figures; the title and its description
    // move into one when the column is collapsed.
    EXPECT_EQ(model.index(0).data(Qt::ToolTipRole).toString(), QString());

    QTest::mouseClick(&buttons.expandCollapseButton(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(split.firstContainerView().width(), 122);
    EXPECT_FALSE(content.isExpanded());
    // The new form is stored at the click, not at exit, under the key that the next test fills in
    // by hand.
    EXPECT_EQ(f.defaults->objectForKey("isMenuExpandedKey")->value, foundation::StoredValue(false).value);
    EXPECT_EQ(buttons.expandCollapseButton().toolTip(), QStringLiteral("Expand Category List"));
    EXPECT_EQ(model.index(0).data(Qt::ToolTipRole).toString(),
              QStringLiteral("Largest Files\nFind and delete large files"));
    EXPECT_EQ(model.index(8).data(Qt::DisplayRole).toString(), QStringLiteral("More..."));
    EXPECT_TRUE(buttons.startOverButton().isHidden());

    QTest::mouseClick(&buttons.expandCollapseButton(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(split.firstContainerView().width(), 294);
    EXPECT_EQ(model.index(8).data(Qt::DisplayRole).toString(), QStringLiteral("More Apps"));
}

// Builds the content presenter without the fixture, because the stored value has to be in place
// before construction. The collapsed form must reach the presenter itself, the category list and
// the button bar alike.
TEST(Sidebar, AStoredCollapsedFormIsUsedAtStart)
{
    application();
    auto defaults = std::make_shared<foundation::MemorySettingsStore>();
    defaults->setObject("isMenuExpandedKey", foundation::StoredValue(false));
    // Must come before the presenter is built: it is given no store of its own, so the standard
    // one is where it can find the setting.
    foundation::SettingsStore::setStandard(defaults);
    auto queue = std::make_shared<foundation::ManualExecutor>();
    ui::MainWindowContentPresenterImpl content(queue, queue->clock());
    EXPECT_FALSE(content.isExpanded());
    EXPECT_FALSE(content.leftColumnPresenter().appContentGroupsPresenter().isExpanded());
    EXPECT_FALSE(content.leftColumnPresenter().buttonViewController().isExpanded());
    // The standard store is shared by the whole process. A fresh one keeps the collapsed form from
    // leaking into tests that run later.
    foundation::SettingsStore::setStandard(std::make_shared<foundation::MemorySettingsStore>());
}

// Two inputs, the mode and the expanded flag, pick at most one of four buttons: the mode decides
// between start and stop, the flag between large and small. While a scan is finishing, the stop
// button stays in view but is disabled.
TEST(BottomBar, ModesAndFormsShowTheRightButton)
{
    application();
    ui::ButtonViewController bar;
    struct Case {
        ui::ButtonPresenterMode mode;
        bool expanded;
        QWidget* ui::ButtonViewController::*unused;
    };
    using M = ui::ButtonPresenterMode;
    // Lists the buttons that are not hidden, so an extra button fails the comparison just as a
    // missing one does. The bar itself is never shown, so isVisible() would be false throughout;
    // isHidden() reads the button's own state.
    auto visible = [&] {
        QStringList shown;
        if (!bar.startOverButton().isHidden())
            shown << QStringLiteral("start");
        if (!bar.smallRefreshButton().isHidden())
            shown << QStringLiteral("small start");
        if (!bar.stopScanButton().isHidden())
            shown << QStringLiteral("stop");
        if (!bar.smallStopScanButton().isHidden())
            shown << QStringLiteral("small stop");
        return shown.join(QLatin1Char(','));
    };
    const std::tuple<M, bool, const char*, bool> cases[] = {
        {M::hidden, true, "", true},
        {M::startScan, true, "start", true},
        {M::startScan, false, "small start", true},
        {M::stopScan, true, "stop", true},
        {M::stopScan, false, "small stop", true},
        {M::finishingScan, true, "stop", false},
        {M::finishingScan, false, "small stop", false},
    };
    // One bar goes through all the cases in turn, so each case also checks that the button of the
    // case before has been put away.
    for (const auto& [mode, expanded, shown, enabled] : cases) {
        bar.setMode(mode);
        bar.setExpanded(expanded);
        SCOPED_TRACE(shown);
        EXPECT_EQ(visible(), QString::fromLatin1(shown));
        EXPECT_FALSE(bar.expandCollapseButton().isHidden());
        if (mode != M::hidden) {
            EXPECT_EQ(bar.stopScanButton().isEnabled(), enabled);
        }
    }
    EXPECT_EQ(bar.smallRefreshButton().toolTip(), QStringLiteral("Start Over"));
    // Clicks run the coordinator's closures; a disabled stop cannot be clicked.
    int rescans = 0;
    int stops = 0;
    bar.setRescanAction([&] { ++rescans; });
    bar.setStopScanAction([&] { ++stops; });
    // The same button is clicked twice: in finishingScan the click is swallowed because the button
    // is disabled, and in stopScan it runs the closure. Going back to stopScan must therefore
    // enable it again.
    bar.setMode(M::finishingScan);
    bar.setExpanded(true);
    QTest::mouseClick(&bar.stopScanButton(), Qt::LeftButton);
    EXPECT_EQ(stops, 0);
    bar.setMode(M::stopScan);
    QTest::mouseClick(&bar.stopScanButton(), Qt::LeftButton);
    EXPECT_EQ(stops, 1);
    bar.setMode(M::startScan);
    QTest::mouseClick(&bar.startOverButton(), Qt::LeftButton);
    EXPECT_EQ(rescans, 1);
}

// The title depends on the number of folders: one gets its name or the home title, any other
// count, zero included, gets the number. The percentage is cut down to a whole number and kept
// within 0 and 99, so 0.129 gives 12% and both 1.0 and 1.5 give 99%.
TEST(ScanningScreen, TitlesByFoldersAndThePercentageNeverReaches100)
{
    application();
    auto clock = std::make_shared<foundation::FakeClock>();
    ui::ScanningStatePresenterImpl screen("/home/ann", clock);
    auto& title = screen.viewController().titleLabel();
    // Home is recognised by the exact path: with a slash at the end the same folder is titled by
    // its name. The title is rich text, so a folder name has to be escaped, or the <i> in the
    // third case would be taken as markup.
    const std::pair<std::vector<std::string>, QString> titles[] = {
        {{"/home/ann"}, QStringLiteral("Analyzing Home Folder")},
        {{"/home/ann/"}, QStringLiteral("Analyzing Folder <span style=\"font-weight:600\">ann</span>")},
        {{"/data/<i>x&y"}, QStringLiteral("Analyzing Folder <span style=\"font-weight:600\">&lt;i&gt;x&amp;y</span>")},
        {{"/a", "/b"}, QStringLiteral("Analyzing 2 Folders")},
        {{}, QStringLiteral("Analyzing 0 Folders")},
    };
    for (const auto& [folders, text] : titles) {
        screen.setScanFolders(folders);
        EXPECT_EQ(title.text(), text);
    }
    const std::pair<float, QString> percents[] = {
        {0.999F, QStringLiteral("99%")}, {1.0F, QStringLiteral("99%")},   {1.5F, QStringLiteral("99%")},
        {0.5F, QStringLiteral("50%")},   {0.129F, QStringLiteral("12%")}, {-0.2F, QStringLiteral("0%")},
    };
    for (const auto& [fraction, text] : percents) {
        // Without a detail text the wait label falls back to "Please wait…"; the update with "12
        // files" below replaces it.
        screen.updateProgress({fraction, "Scanning", std::nullopt});
        EXPECT_EQ(screen.viewController().scanProgressLabel().text(), text) << fraction;
    }
    EXPECT_EQ(screen.viewController().waitLabel().text(), QStringLiteral("Please wait…"));
    screen.updateProgress({0.3F, "Searching for downloads", std::string("12 files")});
    EXPECT_EQ(screen.viewController().infoLabel().text(), QStringLiteral("Searching for downloads"));
    EXPECT_EQ(screen.viewController().waitLabel().text(), QStringLiteral("12 files"));
    screen.resetProgress();
    EXPECT_EQ(screen.viewController().scanProgressLabel().text(), QStringLiteral("0%"));
}

// Follows one manager along a hand-driven clock. Posts are made at 0 s and 3 s; the 5 s of the
// first end at 5 s and must not close the second, which goes at 8 s. The order of the steps
// matters, because each one builds on the notification left by the one before.
TEST(Notification, PostedOnlyWhenInactiveWithdrawnAfter5sAndReplacedByTheNext)
{
    application();
    auto queue = std::make_shared<foundation::ManualExecutor>();
    auto notifier = std::make_shared<FakeDesktopNotifier>();
    bool active = true;
    int opened = 0;
    // The closure reads `active` through a reference, so the test can put the application in front
    // or behind between calls.
    ui::UserNotificationsManager manager(
        notifier, queue, [&] { return active; }, [&] { ++opened; });

    manager.notifyScanFinished();
    EXPECT_TRUE(notifier->posted.empty()) << "the application is in front";

    active = false;
    manager.notifyScanFinished();
    ASSERT_EQ(notifier->posted.size(), 1U);
    const auto& first = notifier->posted[0];
    EXPECT_EQ(first.notification.summary, "Scan Completed");
    EXPECT_EQ(first.notification.body,
              "Open " + QApplication::applicationDisplayName().toStdString() + " to clear disk space");
    EXPECT_EQ(first.replacesId, 0U);
    ASSERT_EQ(first.notification.actions.size(), 1U) << "one Open action";
    EXPECT_EQ(first.notification.actions[0].first, "default");
    EXPECT_EQ(first.notification.actions[0].second, "Open");
    // Copied out because `first` refers into the list of posts, which the next notification
    // extends.
    const auto firstId = first.id;

    queue->advanceBy(std::chrono::seconds(3));
    manager.notifyScanFinished();
    ASSERT_EQ(notifier->posted.size(), 2U);
    EXPECT_EQ(notifier->posted[1].replacesId, firstId) << "the new one replaces the one shown";
    // The first one's 5 s end: the second, shown for 2 s, stays.
    queue->advanceBy(std::chrono::seconds(2));
    EXPECT_TRUE(notifier->closed.empty());
    queue->advanceBy(std::chrono::seconds(3));
    // At 8 s the second one's own 5 s are over. What gets closed is the id of the first, which the
    // second took over by replacing it, and it is closed once.
    EXPECT_EQ(notifier->closed, std::vector<platform::DesktopNotifier::Id>{firstId});

    // "Open" raises the window; actions of other notifications do nothing.
    active = false;
    manager.notifyScanFinished();
    const auto shownId = notifier->posted.back().id;
    // The handler is called as the desktop would call it, with an id that was not posted here. The
    // manager has to compare ids, since it may hear of other programs' notifications.
    notifier->handler(shownId + 100, "default");
    EXPECT_EQ(opened, 0);
    notifier->handler(shownId, "default");
    EXPECT_EQ(opened, 1);
}

// A null notifier is a valid argument. Even with the application inactive nothing may be queued,
// so no withdrawal is left pending for a notification that was not posted.
TEST(Notification, ThereIsNoneWithoutANotifier)
{
    application();
    auto queue = std::make_shared<foundation::ManualExecutor>();
    ui::UserNotificationsManager manager(
        nullptr, queue, [] { return false; }, [] {});
    manager.notifyScanFinished();
    EXPECT_EQ(queue->pendingCount(), 0U);
}

}  // namespace

// Plays two runs of the application: the first window stores its placement on closing, and a
// second one, built from scratch, restores it from a new store holding that value alone. A
// maximised window must also remember the size it returns to when restored.
TEST(MainWindow, ItsSizePlaceAndMaximisedStateComeBackAtTheNextStart)
{
    struct Case {
        const char* what;
        QRect geometry;
        bool maximised;
    };
    const Case cases[] = {
        {"moved and resized", QRect(140, 90, 1000, 660), false},
        {"maximised", QRect(100, 80, 1100, 720), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::optional<foundation::StoredValue> stored;
        QRect normalBefore;
        {
            // The run before: the user places the window, then quits.
            ShellFixture f;
            auto* window = f.workflow->mainWindowPresenter().window();
            window->setGeometry(c.geometry);
            if (c.maximised)
                window->showMaximized();
            QApplication::processEvents();
            // Read before closing, as the window manager may have given the window another size
            // than the one asked for.
            normalBefore = window->normalGeometry();
            window->close();
            stored = f.defaults->objectForKey(ui::MainWindowController::kPlacementKey);
            ASSERT_TRUE(stored) << "closing stores the placement";
        }
        foundation::MemorySettingsStore next;
        next.setObject(ui::MainWindowController::kPlacementKey, *stored);
        ui::MainWindowController window;
        window.restorePlacement(next);
        window.show();
        QApplication::processEvents();
        EXPECT_EQ(window.isMaximized(), c.maximised);
        // Sizes are compared but positions are not, because the platform may place a window where
        // it likes.
        EXPECT_EQ(window.normalGeometry().size(), normalBefore.size());
        if (!c.maximised) {
            EXPECT_EQ(window.geometry().size(), c.geometry.size());
        }
    }
    // A stored value that is no placement changes nothing.
    foundation::MemorySettingsStore odd;
    odd.setObject(ui::MainWindowController::kPlacementKey, foundation::StoredValue(std::string("1100x720")));
    ui::MainWindowController window;
    window.restorePlacement(odd);
    // A string in place of the placement is ignored, and the window keeps the size it was built
    // with.
    EXPECT_EQ(window.size(), QSize(1100, 720));
}

// Runs the same figures through a stopped and a finished scan. After a stop the size is a lower
// bound, so it starts with "≥" and the tool tip mentions the stop; after a full scan neither may
// appear.
TEST(Sidebar, AfterAStoppedScanTheFiguresReadAsIncomplete)
{
    struct Case {
        const char* what;
        ScanProgressState state;
        bool incomplete;
    };
    const Case cases[] = {
        {"stopped", ScanProgressState::canceled(model::ScanCanceledReason::userCanceled), true},
        {"finished", ScanProgressState::finished(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ShellFixture f;
        f.model->setSizes({{DisplayElement::biggestFiles, 3'200'000'000}});
        f.report(c.state);
        f.answerAll();
        const auto& model = f.workflow->leftColumnPresenter().appContentGroupsPresenter().model();
        // Proves that the row was found. Without it the test would pass with nothing checked if
        // the category were missing from the list.
        bool seen = false;
        for (int row = 0; row < model.rowCount(); ++row) {
            if (model.typeAt(row) != ui::AppCategoryGroupType::elementType(DisplayElement::biggestFiles))
                continue;
            seen = true;
            const QString size = model.index(row).data(ui::AppContentGroupsModel::SizeTextRole).toString();
            const QString tip = model.index(row).data(Qt::ToolTipRole).toString();
            EXPECT_EQ(size.startsWith(QChar(0x2265)), c.incomplete) << size.toStdString();
            EXPECT_EQ(tip.contains(QStringLiteral("stopped")), c.incomplete) << tip.toStdString();
        }
        EXPECT_TRUE(seen);
    }
}
