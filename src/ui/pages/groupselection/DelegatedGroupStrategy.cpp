/*
 * Forwards the panel's two presses to the delegate, each with a completion that reports back to
 * the listener. Subclasses supply the apply request and its permission check; deselecting is the
 * same for both kinds.
 */
#include "ui/pages/groupselection/DelegatedGroupStrategy.h"

namespace tdl::ui {

DelegatedGroupStrategy::DelegatedGroupStrategy(std::weak_ptr<GroupSelectionActionsDelegate> delegate,
                                               std::weak_ptr<GroupMultiselectionStrategyListener> listener)
    : m_delegate(std::move(delegate)), m_listener(std::move(listener))
{}

void DelegatedGroupStrategy::applyToGroup()
{
    // The locked pointer keeps the delegate alive until the request call returns.
    if (const auto owner = m_delegate.lock())
        requestApply(*owner, makeCompletion());
}

void DelegatedGroupStrategy::deselectGroup()
{
    if (const auto owner = m_delegate.lock())
        owner->deselectAllInGroup(*this, makeCompletion());
}

bool DelegatedGroupStrategy::canApplyToGroup() const
{
    const auto owner = m_delegate.lock();
    return owner && canRequestApply(*owner);
}

bool DelegatedGroupStrategy::canDeselectGroup() const
{
    const auto owner = m_delegate.lock();
    return owner && owner->canPerformDeselectAction();
}

GroupSelectionActionsDelegate::Completion DelegatedGroupStrategy::makeCompletion()
{
    return [weakSelf = weak_from_this()] {
        const auto self = weakSelf.lock();
        if (!self)
            return;
        // The listener is looked up when the request finishes, so one set in the meantime is the
        // one told.
        if (const auto told = self->listener())
            told->strategyActionDidFinish(*self);
    };
}

}  // namespace tdl::ui
