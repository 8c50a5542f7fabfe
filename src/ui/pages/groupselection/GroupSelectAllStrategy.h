#pragma once

#include "ui/pages/groupselection/DelegatedGroupStrategy.h"

namespace tdl::ui {

// The "Select All" panel of the same-name and photo-series pages: its apply
// button asks the delegate to select every file of the group.
class GroupSelectAllStrategy final : public DelegatedGroupStrategy {
public:
    using DelegatedGroupStrategy::DelegatedGroupStrategy;

    QString applyButtonName() const override { return QStringLiteral("Select All"); }

private:
    void requestApply(GroupSelectionActionsDelegate& delegate, GroupSelectionActionsDelegate::Completion done) override
    {
        delegate.selectAllInGroup(*this, std::move(done));
    }
    bool canRequestApply(const GroupSelectionActionsDelegate& delegate) const override
    {
        return delegate.canPerformSelectAllAction();
    }
};

}  // namespace tdl::ui
