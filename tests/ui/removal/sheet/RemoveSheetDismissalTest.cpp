/*
 * Checks when the remove sheet may be taken down, with the real main window presenting it as a
 * dialog. The fixture gives a presenter a fake list of one file and then has the window present
 * it. Clicks on the sheet lead to recorded starts, and the test plays the progress and the end of
 * the run through report(). From a start until the completed report the sheet has to withstand
 * each way out, also during a retry; after that the ways tried here close it. The last test
 * follows a file name into the question and the consent back out.
 */
#include "RemoveSheetFakes.h"

#include "foundation/MemorySettingsStore.h"
#include "ui/removal/RemovePresenterFactory.h"
#include "ui/removal/presenters/RemovePresenterImpl.h"
#include "ui/removal/sheet/RemoveViewController.h"
#include "ui/shell/MainMenuResponderObject.h"
#include "ui/shell/MainWindowController.h"
#include "ui/shell/MainWindowPresenterImpl.h"
#include "ui/shell/QtAlertPresenter.h"
#include "ui/shell/ShellFixture.h"
#include "ui/views/buttons/CustomButton.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QTest>

#include <gtest/gtest.h>

using namespace tdl;
using namespace tdl::uitest;
using model::ContinuousUnfailableActionState;

namespace {

// The remove sheet shown by the real main window over the shell's fakes.
struct ShownSheet {
    ShellFixture shell;
    // Wraps the queue of the shell, which therefore has to be declared before it.
    std::shared_ptr<SignallingQueue> mainQueue = std::make_shared<SignallingQueue>(shell.queue);
    std::shared_ptr<ui::RemovePresenterImpl> presenter;
    std::shared_ptr<FakeRepresentation> list;
    // The dialog is a child of the main window and may be deleted when the sheet goes; the pointer
    // then reads null instead of dangling.
    QPointer<QDialog> dialog;

    // Without an argument the shell's own alerts are used. The test of the question hands in the
    // presenter that opens real message boxes.
    explicit ShownSheet(std::shared_ptr<platform::AlertPresenter> alerts = nullptr)
    {
        presenter = std::dynamic_pointer_cast<ui::RemovePresenterImpl>(ui::createRemovePresenter(
            {mainQueue, alerts ? alerts : shell.alerts, shell.defaults, std::make_shared<FakeRemoveGateway>()}));
        list = std::make_shared<FakeRepresentation>(
            std::vector<std::shared_ptr<FakeRemoveRow>>{std::make_shared<FakeRemoveRow>("/home/ann/a.bin", 10)},
            removal::RemoveListView::plane);
        list->count = 1;
        list->size = 10;
        presenter->setRemoveList(list);
        auto& window = shell.workflow->mainWindowPresenter();
        window.showWindow();
        EXPECT_TRUE(window.presentSheet(presenter, {}));
        dialog = window.window()->findChild<QDialog*>(QStringLiteral("sheet"));
        EXPECT_NE(dialog, nullptr);
        // Qt matches window shortcuts against the active window, so the dialog is made active
        // before keys such as Ctrl+W are sent.
        QApplication::setActiveWindow(dialog);
    }
    ui::RemoveViewController& sheet() { return *presenter->viewController(); }
    // Asks the window which sheet it holds and does not go by the dialog's visibility, so it can
    // still be called after the dialog is gone.
    bool isUp() { return shell.workflow->mainWindowPresenter().sheetPresenter() == presenter; }
    void report(ContinuousUnfailableActionState state, int removed = -1, int failed = 0)
    {
        // State and counts are all set before the announcement, so the sheet reads them as one
        // consistent report.
        list->runState = state;
        list->removed = removed;
        list->failed = failed;
        list->announce();
    }
    // Every way out the user has: Esc, the dialog's close button, the sheet's
    // buttons, Ctrl+W on the sheet and the File menu's Close.
    void tryEveryWayOut()
    {
        // The steps after this one first ask whether the sheet is still up, because a way out that
        // worked may have taken the dialog and its buttons with it. A sheet that must stay goes
        // through all seven; a finished one stops at the first that closes it.
        QTest::keyClick(dialog, Qt::Key_Escape);
        if (isUp())
            dialog->close();
        if (isUp())
            QTest::mouseClick(sheet().buttonLeft(), Qt::LeftButton);
        if (isUp())
            QTest::mouseClick(sheet().buttonRight(), Qt::LeftButton);
        if (isUp())
            QTest::keyClick(&sheet(), Qt::Key_W, Qt::ControlModifier);
        if (isUp())
            shell.workflow->responder().closeAction_triggered();
        if (isUp())
            presenter->closeRequested();
    }
};

}  // namespace

TEST(RemoveSheetDismissal, TheSheetStaysFromTheStartUntilTheRunHasEnded)
{
    ShownSheet f;
    ASSERT_TRUE(f.isUp());
    QTest::mouseClick(f.sheet().buttonRight(), Qt::LeftButton);  // Remove
    f.shell.settle();
    ASSERT_EQ(f.list->starts.size(), 1u);
    // Started, not yet reported.
    EXPECT_FALSE(f.presenter->canDismissSheet());
    EXPECT_FALSE(f.sheet().buttonRight()->isEnabled());
    EXPECT_FALSE(f.sheet().buttonLeft()->isEnabled());
    f.tryEveryWayOut();
    EXPECT_TRUE(f.isUp());
    f.report(ContinuousUnfailableActionState::inProgress(0.5));
    EXPECT_FALSE(f.presenter->canDismissSheet());
    f.tryEveryWayOut();
    EXPECT_TRUE(f.isUp());
    EXPECT_TRUE(f.dialog->isVisible());
    // The ways out include a click on the button that started the run, tried twice by now, so a
    // count above one would mean a second removal.
    EXPECT_EQ(f.list->starts.size(), 1u) << "no second start from any button";
    // The File menu's Close was among the ways tried and must not end in quitting the application.
    EXPECT_EQ(f.shell.quitCount, 0);

    f.report(ContinuousUnfailableActionState::completed(), 1, 0);
    EXPECT_TRUE(f.presenter->canDismissSheet());
    QTest::keyClick(&f.sheet(), Qt::Key_W, Qt::ControlModifier);
    EXPECT_FALSE(f.isUp()) << "Ctrl+W closes the finished sheet";
}

TEST(RemoveSheetDismissal, AfterARunEscAndCloseTakeTheSheetDown)
{
    // Each way closes its sheet, so each gets a fresh one.
    for (int way = 0; way < 3; ++way) {
        ShownSheet f;
        QTest::mouseClick(f.sheet().buttonRight(), Qt::LeftButton);
        // None removed and one failed: the end that offers Retry and puts Close beside it.
        f.report(ContinuousUnfailableActionState::completed(), 0, 1);
        ASSERT_TRUE(f.isUp());
        if (way == 0)
            QTest::keyClick(f.dialog, Qt::Key_Escape);
        else if (way == 1)
            QTest::mouseClick(f.sheet().buttonLeft(), Qt::LeftButton);  // Close beside Retry
        else
            f.shell.workflow->responder().closeAction_triggered();
        EXPECT_FALSE(f.isUp()) << "way " << way;
    }
}

TEST(RemoveSheetDismissal, ARetryKeepsTheSheetUpUntilItsOwnRunHasEnded)
{
    ShownSheet f;
    QTest::mouseClick(f.sheet().buttonRight(), Qt::LeftButton);
    f.report(ContinuousUnfailableActionState::completed(), 0, 1);
    QTest::mouseClick(f.sheet().buttonRight(), Qt::LeftButton);  // Retry
    f.shell.settle();
    ASSERT_EQ(f.list->starts.size(), 2u);
    // The list still shows the last run's end until the retry reports.
    f.tryEveryWayOut();
    // Going by the list's state alone would allow closing here, since it still reads completed.
    // The start of the retry has to count as well.
    EXPECT_TRUE(f.isUp());
    f.report(ContinuousUnfailableActionState::completed(), 1, 0);
    f.tryEveryWayOut();
    EXPECT_FALSE(f.isUp());
}

// The question names files: the alert shows them as they are, never as markup.
TEST(RemoveSheetDismissal, TheQuestionShowsANameAsPlainText)
{
    // The alert presenter gets a queue of its own, so the answer to the question waits until the
    // test runs that queue.
    auto queue = std::make_shared<foundation::ManualExecutor>();
    ShownSheet f(std::make_shared<ui::QtAlertPresenter>(queue));
    f.list->withoutTrash = {"/media/usb/<b>bold<img src=x>"};
    QTest::mouseClick(f.sheet().buttonRight(), Qt::LeftButton);
    f.shell.settle();
    auto* box = f.dialog->findChild<QMessageBox*>(QStringLiteral("alert"));
    if (!box) {
        ADD_FAILURE() << "no alert";
        return;
    }
    // Without this flag a box that shows the name in no label would pass, as the format check in
    // the loop would never be reached.
    bool sawName = false;
    for (QLabel* label : box->findChildren<QLabel*>())
        if (label->text().contains(QStringLiteral("<b>bold<img src=x>"))) {
            sawName = true;
            EXPECT_EQ(label->textFormat(), Qt::PlainText);
        }
    EXPECT_TRUE(sawName);
    // Takes the button whose text is exactly "Yes", and the first one if there is none, for
    // example when the text carries a mnemonic as in "&Yes".
    QAbstractButton* yes = box->buttons().isEmpty() ? nullptr : box->buttons().front();
    for (QAbstractButton* button : box->buttons())
        if (button->text() == QStringLiteral("Yes"))
            yes = button;
    ASSERT_NE(yes, nullptr);
    yes->click();
    // First the alert's queue delivers the answer, then the shell's queue lets the sheet act on
    // it; the start is recorded after both.
    queue->runUntilIdle();
    f.shell.settle();
    ASSERT_EQ(f.list->starts.size(), 1u);
    // The consent handed to the run names the same files the question was about.
    EXPECT_EQ(f.list->starts[0].consent, f.list->withoutTrash);
}
