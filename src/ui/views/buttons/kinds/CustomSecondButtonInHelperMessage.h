#pragma once

#include "ui/views/buttons/CustomButton.h"
#include "ui/views/buttons/CustomButtonStyleDefaultModifier.h"

namespace tdl::ui {

// The second action of a helper message, in the light grey look.
class CustomSecondButtonInHelperMessage final : public CustomButton {
public:
    using CustomButton::CustomButton;
    CompoundCustomButtonStyleModifier styleModifier() const override
    {
        return CustomButtonStyleDefaultModifier::lightGrayFilledRecipe();
    }
};

}  // namespace tdl::ui
