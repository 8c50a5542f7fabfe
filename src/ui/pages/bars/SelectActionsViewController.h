#pragma once

#include "ui/pages/bars/SelectActionsPresenter.h"

#include <QWidget>

#include <functional>

namespace tdl::ui {

class CustomButton;

// The Auto Select and Deselect All bar's view: each button runs its closure
// (held until replaced) and is shown while its flag is on. Main thread.
class SelectActionsViewController final : public QWidget, public SelectActionsViewControllerProtocol {
    Q_OBJECT
public:
    explicit SelectActionsViewController(QWidget* parent = nullptr);
    ~SelectActionsViewController() override;

    void setAutoSelectAction(std::function<void()> action) override { m_autoSelectAction = std::move(action); }
    void setDeselectAllAction(std::function<void()> action) override { m_deselectAllAction = std::move(action); }

    bool enableAutoSelectionAction() const { return m_enableAutoSelectionAction; }
    void setEnableAutoSelectionAction(bool enable);
    bool enableDeselectAllAction() const { return m_enableDeselectAllAction; }
    void setEnableDeselectAllAction(bool enable);

    CustomButton& autoSelectButton() const { return *m_autoSelectButton; }
    CustomButton& deselectAllButton() const { return *m_deselectAllButton; }

private:
    void updateButtonsVisibility();

    CustomButton* m_autoSelectButton;
    CustomButton* m_deselectAllButton;
    std::function<void()> m_autoSelectAction;
    std::function<void()> m_deselectAllAction;
    bool m_enableAutoSelectionAction = false;
    bool m_enableDeselectAllAction = true;
};

}  // namespace tdl::ui
