#pragma once

#include "ui/views/buttons/CustomButton.h"
#include "ui/views/buttons/CustomButtonStyleDefaultModifier.h"

namespace tdl::ui {

// The remove action of the bottom bar, in the main filled look.
class CustomRemoveButtonInBottomBar final : public CustomButton {
public:
    using CustomButton::CustomButton;
    CompoundCustomButtonStyleModifier styleModifier() const override
    {
        return CustomButtonStyleDefaultModifier::blueFilledRecipe();
    }
};

}  // namespace tdl::ui
