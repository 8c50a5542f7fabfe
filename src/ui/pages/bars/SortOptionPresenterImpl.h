#pragma once

#include "ui/pages/bars/SortOptionPresenter.h"
#include "ui/pages/bars/SortOptionViewController.h"

#include <QPointer>

#include <memory>
#include <optional>

namespace tdl::ui {

// The sort-and-filter pane. The gateway's answers and its notices of the
// filter (changed by this pane or elsewhere, such as the main menu) come on
// the main thread, bound to the pane: after the pane is gone they are
// dropped. Made with create() (the answers are bound to it weakly). Main thread.
class SortOptionPresenterImpl final : public SortOptionPresenter,
                                      public SortOptionViewControllerListener,
                                      public std::enable_shared_from_this<SortOptionPresenterImpl> {
    struct Token {};

public:
    static std::shared_ptr<SortOptionPresenterImpl> create();
    explicit SortOptionPresenterImpl(Token);
    ~SortOptionPresenterImpl() override;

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
    void selectionOptionNotice(model::SelectionFilterOption option);

    foundation::WeakObjects<SortOptionPresenterListener> m_listeners;
    QPointer<SortOptionViewController> m_vc;
    model::SelectionFilterOption m_selectionOption = model::SelectionFilterOption::all;
    std::shared_ptr<PageModelGateway> m_model;
    std::optional<model::DisplayElement> m_element;
};

}  // namespace tdl::ui
