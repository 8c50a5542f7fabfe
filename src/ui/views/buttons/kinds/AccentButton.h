#pragma once

#include "ui/views/buttons/CustomButton.h"
#include "ui/views/buttons/CustomButtonStyleDefaultModifier.h"

#include <vector>

namespace tdl::ui {

// The accented dialog button: white 15 px text, spaced 0.5 px, on the blue
// background ("confirm_btn", pressed "confirm_btn_alternate").
class AccentButton : public CustomButton {
public:
    using CustomButton::CustomButton;

    // Made once per process, with its images looked up then; never changed.
    static const std::vector<CustomButtonStyleDefaultModifier>& baseModifiers();
    // A new recipe on every read: the base list, then the raised baseline.
    CompoundCustomButtonStyleModifier styleModifier() const override;

    // Red instead of blue, for an action that cannot be undone.
    void setDestructive(bool destructive);
    bool isDestructive() const { return m_destructive; }

private:
    bool m_destructive = false;
};

}  // namespace tdl::ui
