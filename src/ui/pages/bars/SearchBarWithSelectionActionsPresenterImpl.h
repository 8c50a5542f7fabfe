#pragma once

#include "foundation/Executor.h"
#include "ui/pages/bars/SearchBarPresenter.h"
#include "ui/pages/bars/SearchBarWithSelectionActionsPresenter.h"
#include "ui/pages/bars/SearchBarWithSelectionActionsViewController.h"

#include <QPointer>

#include <memory>
#include <optional>

namespace tdl::ui {

class AtomPresenterContainerImpl;
class SearchBarPresenterImpl;

// The search-and-selection bar: owns the search bar and shows it in its
// slot, passes the search reports and the button clicks to the page (held
// weakly) and moves the buttons aside while the field holds text. Made with
// create() (the search bar holds it weakly as its listener). Main thread.
class SearchBarWithSelectionActionsPresenterImpl final
    : public SearchBarWithSelectionActionsPresenter,
      public SearchBarPresenterListener,
      public SearchBarWithSelectionActionsViewControllerListener,
      public std::enable_shared_from_this<SearchBarWithSelectionActionsPresenterImpl> {
    struct Token {};

public:
    // `mainQueue` runs the search bar's delayed report; `clock` turns the busy indicator.
    static std::shared_ptr<SearchBarWithSelectionActionsPresenterImpl> create(
        std::shared_ptr<foundation::SerialExecutor> mainQueue, std::shared_ptr<foundation::Clock> clock);
    SearchBarWithSelectionActionsPresenterImpl(Token, std::shared_ptr<foundation::SerialExecutor> mainQueue,
                                               std::shared_ptr<foundation::Clock> clock);
    ~SearchBarWithSelectionActionsPresenterImpl() override;

    // SearchBarWithSelectionActionsPresenter
    QWidget* view() override;
    void configure(std::shared_ptr<PageModelGateway> model, model::DisplayElement element) override;
    std::weak_ptr<SearchBarWithSelectionActionsPresenterListener> listener() const override { return m_listener; }
    void setListener(std::weak_ptr<SearchBarWithSelectionActionsPresenterListener> listener) override
    {
        m_listener = std::move(listener);
    }
    bool canPerformDeselectAllAction() const override { return m_canPerformDeselectAllAction; }
    void setCanPerformDeselectAllAction(bool enabled) override;
    void setSelectionAction(std::optional<QString> title, bool enabled) override;
    void startSelectionActionProgress() override;
    void stopSelectionActionProgress() override;
    void disableDeselectAll() override;
    void moveFocus(ResponderAction) override {}
    void performMenuAction(MainMenuActionType action) override;
    bool canPerformMenuAction(MainMenuActionType) const override { return true; }

    // SearchBarPresenterListener
    void searchTextDidChange(const std::string& text) override;
    void searchActionDidHappen(SearchAction action) override;
    void searchQueryPresenceDidChange(bool hasQuery) override;

    // SearchBarWithSelectionActionsViewControllerListener
    void deselectAllClicked(SearchBarWithSelectionActionsViewController& controller) override;
    void selectAllClicked(SearchBarWithSelectionActionsViewController& controller) override;

    SearchBarWithSelectionActionsViewController& viewController() const { return *m_vc; }
    SearchBarPresenterImpl& searchBarPresenter() const { return *m_searchBarPresenter; }

private:
    QPointer<SearchBarWithSelectionActionsViewController> m_vc;
    std::unique_ptr<SearchBarPresenterImpl> m_searchBarPresenter;
    std::unique_ptr<AtomPresenterContainerImpl> m_searchBarContainer;
    std::weak_ptr<SearchBarWithSelectionActionsPresenterListener> m_listener;
    std::shared_ptr<PageModelGateway> m_model;
    std::optional<model::DisplayElement> m_element;
    bool m_canPerformDeselectAllAction = true;
};

}  // namespace tdl::ui
