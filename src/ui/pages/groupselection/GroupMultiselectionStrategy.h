#pragma once

#include <QString>

#include <memory>

namespace tdl::ui {

class GroupMultiselectionStrategy;

// Told when a strategy's request has been carried out (the panel's view
// controller, which then refreshes its buttons). Main thread.
class GroupMultiselectionStrategyListener {
public:
    virtual ~GroupMultiselectionStrategyListener() = default;
    virtual void strategyActionDidFinish(GroupMultiselectionStrategy& strategy) = 0;
};

// What the apply button of a group's selection panel does, and whether each
// of the two buttons may be used now. A strategy selects nothing itself: it
// passes each press to its delegate (the panel's presenter) and tells its
// listener when the delegate reports the request done. Main thread.
class GroupMultiselectionStrategy {
public:
    virtual ~GroupMultiselectionStrategy() = default;

    virtual void applyToGroup() = 0;
    virtual void deselectGroup() = 0;
    // Held weakly.
    virtual std::shared_ptr<GroupMultiselectionStrategyListener> listener() const = 0;
    virtual void setListener(std::weak_ptr<GroupMultiselectionStrategyListener> listener) = 0;
    virtual bool canApplyToGroup() const = 0;
    virtual bool canDeselectGroup() const = 0;
    virtual QString applyButtonName() const = 0;
};

}  // namespace tdl::ui
