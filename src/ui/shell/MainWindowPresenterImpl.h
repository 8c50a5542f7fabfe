#pragma once

#include "ui/frame/SheetPresenter.h"
#include "ui/views/animation/AnimatedPresentationController.h"

#include <QPointer>

#include <functional>
#include <memory>

class QDialog;

namespace tdl::ui {

class AtomPresenterContainerImpl;
class MainWindowController;

// The main window's presenter: its content slot and its one sheet. A sheet
// is a window-modal dialog around the sheet presenter's view, opened without
// blocking. Only one sheet is shown at a time: presenting while one is up is
// refused. Esc, the dialog's close button and dismissSheet ask the sheet
// first and leave it up while it refuses. Main thread.
class MainWindowPresenterImpl final : public SheetContainerPresenter {
public:
    MainWindowPresenterImpl();
    ~MainWindowPresenterImpl() override;

    MainWindowController* window() const { return m_window; }
    AtomPresenterContainerImpl& container() const { return *m_container; }
    void showWindow();
    void setOnWindowWillCloseAction(std::function<void()> action);

    // False, with completion(false), when a sheet is up already.
    bool presentSheet(std::shared_ptr<SheetPresenter> sheet, std::function<void(bool settled)> completion) override;
    // True when the shown sheet was taken down; false without a sheet or when it refused.
    bool dismissSheet() override;
    const std::shared_ptr<SheetPresenter>& sheetPresenter() const override { return m_sheetPresenter; }
    const AnimatedPresentationController& presentationController() const { return m_presentation; }

private:
    QPointer<MainWindowController> m_window;
    std::unique_ptr<AtomPresenterContainerImpl> m_container;
    std::shared_ptr<SheetPresenter> m_sheetPresenter;
    QPointer<QDialog> m_sheetDialog;
    QPointer<QWidget> m_savedFirstResponder;
    AnimatedPresentationController m_presentation;
};

}  // namespace tdl::ui
