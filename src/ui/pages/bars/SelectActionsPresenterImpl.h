#pragma once

#include "ui/pages/bars/SelectActionsPresenter.h"
#include "ui/pages/bars/SelectActionsViewController.h"

#include <QPointer>

namespace tdl::ui {

// The Auto Select and Deselect All bar's presenter. Main thread.
class SelectActionsPresenterImpl final : public SelectActionsPresenter {
public:
    SelectActionsPresenterImpl();
    ~SelectActionsPresenterImpl() override;

    QWidget* view() override;
    void setAutoSelectAction(std::function<void()> action) override;
    void setDeselectAllAction(std::function<void()> action) override;
    std::optional<model::DisplayElement> element() const override { return m_element; }
    // Shows Auto Select exactly for the same-name category.
    void setElement(std::optional<model::DisplayElement> element) override;

    SelectActionsViewController& viewController() const { return *m_vc; }

private:
    QPointer<SelectActionsViewController> m_vc;
    std::optional<model::DisplayElement> m_element;
};

}  // namespace tdl::ui
