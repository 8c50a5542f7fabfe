#pragma once

namespace tdl::ui {

// Decides whether Deselect All may run now: the selection-state bar of the
// page that was put into the window last registers itself.
class MainMenuResponderObjectDeselectValidator {
public:
    virtual ~MainMenuResponderObjectDeselectValidator() = default;
    virtual bool canDeselect() = 0;
};

}  // namespace tdl::ui
