#pragma once

#include "ui/views/buttons/CustomButton.h"
#include "ui/views/buttons/CustomButtonStyleDefaultModifier.h"

namespace tdl::ui {

// White text on the blue filled background: the main action of the selected-files bar.
class CustomFirstButtonInSelectedFiles final : public CustomButton {
public:
    using CustomButton::CustomButton;
    CompoundCustomButtonStyleModifier styleModifier() const override
    {
        return CustomButtonStyleDefaultModifier::blueFilledRecipe();
    }
};

}  // namespace tdl::ui
