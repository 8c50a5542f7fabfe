#pragma once

#include "ui/views/buttons/CustomButton.h"
#include "ui/views/buttons/CustomButtonStyleDefaultModifier.h"

namespace tdl::ui {

// A check box title of the support dialog, set 3 px from its box.
class SupportDialogCheckbox final : public CustomButton {
public:
    using CustomButton::CustomButton;
    CompoundCustomButtonStyleModifier styleModifier() const override
    {
        return CustomButtonStyleDefaultModifier::checkboxRecipe();
    }
};

}  // namespace tdl::ui
