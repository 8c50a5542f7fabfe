#pragma once

#include "ui/pages/groupselection/DelegatedGroupStrategy.h"

namespace tdl::ui {

// The "Auto Select" panel of the duplicate-files page: its apply button asks
// the delegate to auto-select the group's files by the rules.
class GroupAutoselectionStrategy final : public DelegatedGroupStrategy {
public:
    using DelegatedGroupStrategy::DelegatedGroupStrategy;

    QString applyButtonName() const override { return QStringLiteral("Auto Select"); }

private:
    void requestApply(GroupSelectionActionsDelegate& delegate, GroupSelectionActionsDelegate::Completion done) override
    {
        delegate.autoSelectInGroup(*this, std::move(done));
    }
    bool canRequestApply(const GroupSelectionActionsDelegate& delegate) const override
    {
        return delegate.canPerformAutoSelectAction();
    }
};

}  // namespace tdl::ui
