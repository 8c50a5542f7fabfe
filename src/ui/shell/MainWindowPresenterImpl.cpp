/*
 * Owns the main window and puts one sheet at a time over it in a window-modal dialog. Escape, the
 * dialog's close button and outside callers all arrive at dismissSheet, which asks the sheet
 * before it takes anything down. A set m_sheetPresenter is the mark that a sheet is up, and both
 * the window's close check and the next presentSheet go by it. The sheet's view is only lent to
 * the dialog.
 */
#include "ui/shell/MainWindowPresenterImpl.h"

#include "ui/frame/AtomPresenterContainerImpl.h"
#include "ui/shell/MainWindowController.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QVBoxLayout>

namespace tdl::ui {

namespace {

// The dialog around a sheet: Esc and its close button ask the presenter,
// which may keep the sheet up.
class SheetDialog final : public QDialog {
public:
    SheetDialog(QWidget* parent, std::function<void()> askToDismiss)
        : QDialog(parent), m_askToDismiss(std::move(askToDismiss))
    {}
    // QDialog turns Escape into reject. The base version is not called, so the dialog stays until
    // dismissSheet hides it.
    void reject() override { m_askToDismiss(); }

protected:
    void closeEvent(QCloseEvent* event) override
    {
        // Ignored whatever the answer, because a granted dismissal hides the dialog itself.
        event->ignore();
        m_askToDismiss();
    }

private:
    std::function<void()> m_askToDismiss;
};

}  // namespace

MainWindowPresenterImpl::MainWindowPresenterImpl()
    : m_window(new MainWindowController),
      m_container(std::make_unique<AtomPresenterContainerImpl>(&m_window->workView()))
{
    m_window->onEscape = [this] {
        if (m_sheetPresenter)
            dismissSheet();
    };
    // A sheet that must stay (a removal runs) keeps the window, and so the
    // application, open too: quitting would cut the run short.
    m_window->windowShouldClose = [this] { return !m_sheetPresenter || m_sheetPresenter->canDismissSheet(); };
}

MainWindowPresenterImpl::~MainWindowPresenterImpl()
{
    // The dialog is a child of the window and would delete the view with it, so the view is taken
    // out first.
    if (m_sheetDialog && m_sheetPresenter && m_sheetPresenter->view())
        m_sheetPresenter->view()->setParent(nullptr);
    delete m_window.data();
}

void MainWindowPresenterImpl::showWindow()
{
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}

void MainWindowPresenterImpl::setOnWindowWillCloseAction(std::function<void()> action)
{
    m_window->onWindowWillCloseAction = std::move(action);
}

bool MainWindowPresenterImpl::presentSheet(std::shared_ptr<SheetPresenter> sheet,
                                           std::function<void(bool settled)> completion)
{
    if (m_sheetPresenter || !sheet) {
        if (completion)
            completion(false);
        return false;
    }
    // Read before the dialog opens and takes the focus. It may be null, and then dismissSheet
    // restores nothing.
    m_savedFirstResponder = QApplication::focusWidget();
    // Set before the dialog opens, so a second presentSheet made while it is opening is refused.
    m_sheetPresenter = sheet;
    sheet->setParentPresenter(this);
    auto* dialog = new SheetDialog(m_window, [this] { dismissSheet(); });
    dialog->setObjectName(QStringLiteral("sheet"));
    dialog->setWindowModality(Qt::WindowModal);
    dialog->setWindowTitle(m_window->windowTitle());
    auto* layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    if (QWidget* view = sheet->view())
        layout->addWidget(view);
    m_sheetDialog = dialog;
    m_presentation.willPresent();
    // open runs no event loop of its own, so didPresent and completion follow within this same
    // call.
    dialog->open();
    m_presentation.didPresent();
    // completion reports the controller's own state. When it is not settled, sheetDidAppear is
    // skipped, yet the method still returns true because the sheet was accepted.
    const bool settled =
        !m_presentation.isPresenting() && !m_presentation.isRemoving() && m_presentation.presentedCounter() > 0;
    if (settled)
        sheet->sheetDidAppear();
    if (completion)
        completion(settled);
    return true;
}

bool MainWindowPresenterImpl::dismissSheet()
{
    if (!m_sheetPresenter || !m_sheetPresenter->canDismissSheet())
        return false;
    // The member is emptied before the teardown, so a dismissal asked for meanwhile finds no
    // sheet. The local pointer keeps the presenter alive until the end of the method.
    const auto sheet = std::move(m_sheetPresenter);
    m_sheetPresenter.reset();
    m_presentation.willRemove();
    if (QWidget* view = sheet->view()) {
        view->hide();
        view->setParent(nullptr);
    }
    if (m_sheetDialog) {
        m_sheetDialog->hide();
        // Deferred, because this call may come from the dialog's own reject or closeEvent, which
        // still has to return.
        m_sheetDialog->deleteLater();
    }
    m_sheetDialog.clear();
    m_presentation.didRemove();
    // The saved widget may have been deleted, which clears the QPointer, or moved to another
    // window; neither gets the focus back.
    if (m_savedFirstResponder && m_savedFirstResponder->window() == m_window)
        m_savedFirstResponder->setFocus(Qt::OtherFocusReason);
    m_savedFirstResponder.clear();
    sheet->setParentPresenter(nullptr);
    return true;
}

}  // namespace tdl::ui
