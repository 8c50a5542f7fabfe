#pragma once

#include "ui/frame/AtomPresenterContainerImpl.h"
#include "ui/frame/FilesSizePresenter.h"
#include "ui/frame/MainMenuResponderObjectDeselectValidator.h"
#include "ui/frame/RemovePresenter.h"
#include "ui/pages/selection/SelectionStatePresenter.h"
#include "ui/pages/selection/SelectionStateViewController.h"

#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

namespace tdl::ui {

class SheetContainerPresenter;

// The selection-state bar. Next runs: ask the page for its remove list
// (once: further presses are ignored until the attempt ends), make a remove
// sheet, hand it the list and ask the window to slide it in, unless a sheet is
// shown already. `isOpening` is back to false when the list is none, when the
// hand-over gives up, or when the slide-in has ended. Main thread; the page
// answers on the main thread. Made with create(): completions and the window
// hold it weakly.
class SelectionStatePresenterImpl final : public SelectionStatePresenter,
                                          public SelectionStateViewControllerDelegate,
                                          public model::SelectionBagInfoListener,
                                          public RemovePresenterListener,
                                          public MainMenuResponderObjectDeselectValidator,
                                          public std::enable_shared_from_this<SelectionStatePresenterImpl> {
    struct Token {};

public:
    struct Environment {
        // The main window's sheet container, looked up at each Next; null
        // when there is none (the window is gone).
        std::function<SheetContainerPresenter*()> sheetContainer;
        // Makes a remove sheet.
        std::function<std::shared_ptr<RemovePresenter>()> makeRemovePresenter;
        // Registers the bar with the main menu as the judge of Deselect All;
        // called each time the bar's view enters a window. May be empty.
        std::function<void(std::weak_ptr<MainMenuResponderObjectDeselectValidator>)> setDeselectValidator;
    };

    static std::shared_ptr<SelectionStatePresenterImpl> create(Environment environment);
    SelectionStatePresenterImpl(Token, Environment environment);
    ~SelectionStatePresenterImpl() override;

    // AtomPresenter
    QWidget* view() override;
    // SelectionStatePresenter
    void configure(const std::shared_ptr<PageModelGateway>& model, model::DisplayElement element) override;
    void setSelectionState(std::shared_ptr<model::SelectionBagInfo> info,
                           std::weak_ptr<RemoveListGenerator> generator) override;
    std::shared_ptr<FullRemoveActionListener> removeActionsListener() const override
    {
        return m_removeActionsListener.lock();
    }
    void setRemoveActionsListener(std::weak_ptr<FullRemoveActionListener> listener) override
    {
        m_removeActionsListener = std::move(listener);
    }

    // SelectionStateViewControllerDelegate
    void nextPressed() override;
    void baseViewDidMoveToWindow() override;
    // SelectionBagInfoListener
    void selectionBagInfoChanged(model::SelectionBagInfo& info) override;
    // RemovePresenterListener
    void removeListViewModeChanged(removal::RemoveListView viewMode,
                                   RemoveListGenerator::Completion completion) override;
    // MainMenuResponderObjectDeselectValidator
    bool canDeselect() override;

    SelectionStateViewController& viewController() const { return *m_vc; }
    FilesSizePresenter& selectedPresenter() const { return *m_selectedPresenter; }
    FilesSizePresenter& selectedCountPresenter() const { return *m_selectedCountPresenter; }
    std::optional<model::DisplayElement> element() const { return m_element; }
    bool isOpening() const { return m_isOpening; }

private:
    void start();
    void updateState();
    void showRemoveSheet(std::shared_ptr<displaylists::RemoveViewRepresentation> list);

    Environment m_environment;
    QPointer<SelectionStateViewController> m_vc;
    std::shared_ptr<model::SelectionBagInfo> m_selectionState;
    std::shared_ptr<FilesSizePresenter> m_selectedPresenter;
    std::shared_ptr<FilesSizePresenter> m_selectedCountPresenter;
    std::unique_ptr<AtomPresenterContainerImpl> m_selectedContainer;
    std::unique_ptr<AtomPresenterContainerImpl> m_totalContainer;
    std::weak_ptr<RemoveListGenerator> m_removeListGenerator;
    std::weak_ptr<FullRemoveActionListener> m_removeActionsListener;
    std::weak_ptr<PageModelGateway> m_model;
    std::optional<model::DisplayElement> m_element;
    bool m_isOpening = false;
};

}  // namespace tdl::ui
