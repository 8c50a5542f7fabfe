#pragma once

#include "foundation/Executor.h"
#include "ui/pages/bars/SortOptionPresenter.h"
#include "ui/pages/bars/SortOptionViewController.h"

#include <QPointer>

#include <memory>
#include <optional>

namespace tdl::ui {

// The sort-and-filter pane. The model's answers arrive on the model queue and
// move to `mainQueue` before they touch the pane; an answer that arrives after
// the pane is gone is dropped. Made with create() (the answers hold it weakly).
// Main thread.
class SortOptionPresenterImpl final : public SortOptionPresenter,
                                      public SortOptionViewControllerListener,
                                      public std::enable_shared_from_this<SortOptionPresenterImpl> {
    struct Token {};

public:
    static std::shared_ptr<SortOptionPresenterImpl> create(std::shared_ptr<foundation::SerialExecutor> mainQueue);
    SortOptionPresenterImpl(Token, std::shared_ptr<foundation::SerialExecutor> mainQueue);
    ~SortOptionPresenterImpl() override;

    // Every live pane re-reads its filter (the model's filter of the shown
    // category was changed from the main menu). Main thread.
    static void selectionOptionsDidChange();

    // SortOptionPresenter
    QWidget* view() override;
    void configure(std::shared_ptr<PageModelGateway> model, model::DisplayElement element) override;
    foundation::WeakObjects<SortOptionPresenterListener>& listeners() override { return m_listeners; }
    void updateSelectionOption() override;

    // SortOptionViewControllerListener
    void sortOptionChanged(SortOptionViewController& controller) override;
    void selectionOptionChanged(model::SelectionFilterOption option) override;

    SortOptionViewController& viewController() const { return *m_vc; }
    model::SelectionFilterOption selectionOption() const { return m_selectionOption; }

private:
    void tellListeners(model::SelectionFilterOption option);

    std::shared_ptr<foundation::SerialExecutor> m_mainQueue;
    foundation::WeakObjects<SortOptionPresenterListener> m_listeners;
    QPointer<SortOptionViewController> m_vc;
    model::SelectionFilterOption m_selectionOption = model::SelectionFilterOption::all;
    std::shared_ptr<PageModelGateway> m_model;
    std::optional<model::DisplayElement> m_element;
};

}  // namespace tdl::ui
