#pragma once

#include <functional>

namespace tdl::ui {

class GroupMultiselectionStrategy;

// What a group selection strategy asks of the panel's presenter: carry out
// one request on the group shown now and run `completion` once it is done,
// and say which requests may be made. Main thread; the completion too.
class GroupSelectionActionsDelegate {
public:
    using Completion = std::function<void()>;

    virtual ~GroupSelectionActionsDelegate() = default;

    virtual void deselectAllInGroup(GroupMultiselectionStrategy& strategy, Completion completion) = 0;
    virtual void autoSelectInGroup(GroupMultiselectionStrategy& strategy, Completion completion) = 0;
    virtual void selectAllInGroup(GroupMultiselectionStrategy& strategy, Completion completion) = 0;
    virtual bool canPerformDeselectAction() const = 0;
    virtual bool canPerformAutoSelectAction() const = 0;
    virtual bool canPerformSelectAllAction() const = 0;
};

}  // namespace tdl::ui
