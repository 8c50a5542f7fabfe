#pragma once

#include "ui/frame/MainMenuActionType.h"
#include "ui/views/lists/ResponderAction.h"

namespace tdl::ui {

// The menu work the coordinator hands to the page of the current tab.
class MainMenuActionsSupport {
public:
    virtual ~MainMenuActionsSupport() = default;
    virtual void moveFocus(ResponderAction action) = 0;
    virtual void performMenuAction(MainMenuActionType action) = 0;
    virtual bool canPerformMenuAction(MainMenuActionType action) const = 0;
};

}  // namespace tdl::ui
