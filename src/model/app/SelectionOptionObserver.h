#pragma once

#include "model/app/DisplayElement.h"
#include "model/app/SelectionFilterOption.h"

namespace tdl::model {

// Told on the model queue when a category's filter option changed, whichever
// request changed it (a pane, the main menu). Held weakly by the model.
class SelectionOptionObserver {
public:
    virtual ~SelectionOptionObserver() = default;
    virtual void selectionOptionDidChange(DisplayElement element, SelectionFilterOption option) = 0;
};

}  // namespace tdl::model
