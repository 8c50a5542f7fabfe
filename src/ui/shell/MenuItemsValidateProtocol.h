#pragma once

#include "model/app/SelectionFilterOption.h"
#include "ui/frame/MainMenuActionType.h"

#include <QString>

#include <optional>

namespace tdl::ui {

// The coordinator's answers to the main menu. Main thread.
class MenuItemsValidateProtocol {
public:
    virtual ~MenuItemsValidateProtocol() = default;
    virtual bool validateAction(MainMenuActionType code) = 0;
    // Start Over and Stop Scanning are shown only when they apply; answers
    // whether the item for `code` is visible (other codes: nothing to say).
    virtual std::optional<bool> visibilityForAction(MainMenuActionType code) = 0;
    virtual QString titleForAction(MainMenuActionType code) = 0;
    virtual void performAction(MainMenuActionType code) = 0;
    virtual std::optional<model::SelectionFilterOption> currentSelectionOption() = 0;
};

}  // namespace tdl::ui
