#pragma once

#include "ui/pages/groupselection/GroupMultiselectionStrategy.h"
#include "ui/pages/groupselection/GroupSelectionActionsDelegate.h"

#include <memory>

namespace tdl::ui {

// What both group selection strategies share: the weak delegate and listener,
// the Deselect button, and the completion that tells the listener. Without a
// delegate a press does nothing (no completion ever runs) and both buttons
// read as unusable. The completion holds the strategy weakly: once the
// strategy or its listener has gone it does nothing. Owned by std::shared_ptr
// (make_shared). Main thread.
class DelegatedGroupStrategy : public GroupMultiselectionStrategy,
                               public std::enable_shared_from_this<DelegatedGroupStrategy> {
public:
    DelegatedGroupStrategy(std::weak_ptr<GroupSelectionActionsDelegate> delegate,
                           std::weak_ptr<GroupMultiselectionStrategyListener> listener);

    void applyToGroup() override;
    void deselectGroup() override;
    std::shared_ptr<GroupMultiselectionStrategyListener> listener() const override { return m_listener.lock(); }
    void setListener(std::weak_ptr<GroupMultiselectionStrategyListener> listener) override
    {
        m_listener = std::move(listener);
    }
    bool canApplyToGroup() const override;
    bool canDeselectGroup() const override;

    std::shared_ptr<GroupSelectionActionsDelegate> delegate() const { return m_delegate.lock(); }

protected:
    // The apply button's request and permission of the kind.
    virtual void requestApply(GroupSelectionActionsDelegate& delegate,
                              GroupSelectionActionsDelegate::Completion done) = 0;
    virtual bool canRequestApply(const GroupSelectionActionsDelegate& delegate) const = 0;

private:
    GroupSelectionActionsDelegate::Completion makeCompletion();

    std::weak_ptr<GroupSelectionActionsDelegate> m_delegate;
    std::weak_ptr<GroupMultiselectionStrategyListener> m_listener;
};

}  // namespace tdl::ui
