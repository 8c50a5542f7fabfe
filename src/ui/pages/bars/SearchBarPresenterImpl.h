#pragma once

#include "foundation/Executor.h"
#include "ui/pages/bars/SearchBarPresenter.h"
#include "ui/pages/bars/SearchBarViewController.h"

#include <QPointer>

#include <memory>

namespace tdl::ui {

// The search bar's presenter: passes its view's reports to the listener (held
// weakly). The delayed report and the presence check run on `mainQueue`. Main thread.
class SearchBarPresenterImpl final : public SearchBarPresenter, public SearchBarViewControllerDelegate {
public:
    explicit SearchBarPresenterImpl(std::shared_ptr<foundation::SerialExecutor> mainQueue);
    ~SearchBarPresenterImpl() override;

    // SearchBarPresenter
    QWidget* view() override;
    std::weak_ptr<SearchBarPresenterListener> listener() const override { return m_listener; }
    void setListener(std::weak_ptr<SearchBarPresenterListener> listener) override { m_listener = std::move(listener); }
    bool focusSearchField() override;

    // SearchBarViewControllerDelegate
    void searchTextDidChange(const std::string& text) override;
    void searchActionDidHappen(SearchAction action) override;
    void searchQueryPresenceDidChange(bool hasQuery) override;

    SearchBarViewController& viewController() const { return *m_vc; }

private:
    QPointer<SearchBarViewController> m_vc;
    std::weak_ptr<SearchBarPresenterListener> m_listener;
};

}  // namespace tdl::ui
