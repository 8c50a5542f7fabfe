#pragma once

#include "model/app/DisplayElement.h"
#include "ui/views/lists/AtomPresenter.h"

#include <functional>
#include <optional>

namespace tdl::ui {

// The two closures of the Auto Select and Deselect All bar.
class SelectActionsViewControllerProtocol {
public:
    virtual ~SelectActionsViewControllerProtocol() = default;
    // Each replaces the closure its button runs; none makes the button do nothing.
    virtual void setAutoSelectAction(std::function<void()> action) = 0;
    virtual void setDeselectAllAction(std::function<void()> action) = 0;
};

// A small bar with an Auto Select and a Deselect All button that run the
// owner's closures; Auto Select is shown only for the same-name category.
// Main thread.
class SelectActionsPresenter : public AtomPresenter, public SelectActionsViewControllerProtocol {
public:
    virtual std::optional<model::DisplayElement> element() const = 0;
    virtual void setElement(std::optional<model::DisplayElement> element) = 0;
};

}  // namespace tdl::ui
