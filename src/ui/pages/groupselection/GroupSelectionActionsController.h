#pragma once

#include "ui/pages/groupselection/GroupMultiselectionStrategy.h"
#include "ui/views/buttons/CustomButton.h"

#include <QPointer>
#include <QWidget>

#include <memory>

namespace tdl::ui {

// The panel of the chosen group's two buttons: the apply button (titled by
// the strategy) and Deselect. A click disables its button at once and hands
// the press to the strategy; the button follows the strategy's permission
// again when the strategy reports its request done, or when the owner calls
// updateButtons() after changing a permission. Until the first update both
// buttons stay as made (enabled). Owns the strategy; is its listener through
// listenerHandle(). Main thread.
class GroupSelectionActionsController final : public QWidget {
    Q_OBJECT
public:
    explicit GroupSelectionActionsController(QWidget* parent = nullptr);
    ~GroupSelectionActionsController() override;

    const std::shared_ptr<GroupMultiselectionStrategy>& selectionStrategy() const { return m_selectionStrategy; }
    // Titles the apply button after the strategy; the enabled states are left as they are.
    void setSelectionStrategy(std::shared_ptr<GroupMultiselectionStrategy> strategy);
    // The listener to give a strategy: it lives as long as this controller.
    std::weak_ptr<GroupMultiselectionStrategyListener> listenerHandle() const;

    // Both buttons follow the strategy's permissions; nothing without a strategy.
    void updateButtons();
    // Refreshes the buttons only when `strategy` is the current one.
    void strategyActionDidFinish(GroupMultiselectionStrategy& strategy);

    CustomButton& autoSelectButton() const { return *m_autoSelectButton; }
    CustomButton& deselectButton() const { return *m_deselectButton; }

private:
    class Listener;

    // A click on `button`: its request to the strategy.
    void press(CustomButton& button, void (GroupMultiselectionStrategy::*request)());
    void styleApplyButton();
    void disableWhileRequestRuns(CustomButton& button);

    CustomButton* m_autoSelectButton;
    CustomButton* m_deselectButton;
    std::shared_ptr<GroupMultiselectionStrategy> m_selectionStrategy;
    std::shared_ptr<Listener> m_listener;
    // The button that had the focus when it was pressed, while the panel
    // holds the focus for it.
    QPointer<CustomButton> m_focusAfterRequest;
};

}  // namespace tdl::ui
