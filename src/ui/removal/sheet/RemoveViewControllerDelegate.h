#pragma once

#include "removal/list/RemoveListView.h"

namespace tdl::ui {

// What the remove sheet asks of its presenter. Main thread.
class RemoveViewControllerDelegate {
public:
    virtual ~RemoveViewControllerDelegate() = default;
    virtual void viewModeDidChange(removal::RemoveListView viewMode) = 0;
    virtual void closeRequested() = 0;
};

}  // namespace tdl::ui
