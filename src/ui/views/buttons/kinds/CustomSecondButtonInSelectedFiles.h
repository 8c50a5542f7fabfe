#pragma once

#include "ui/views/buttons/CustomButton.h"
#include "ui/views/buttons/CustomButtonStyleDefaultModifier.h"

namespace tdl::ui {

// Blue text on the light grey background: the second action of the selected-files bar.
class CustomSecondButtonInSelectedFiles final : public CustomButton {
public:
    using CustomButton::CustomButton;
    CompoundCustomButtonStyleModifier styleModifier() const override
    {
        return CustomButtonStyleDefaultModifier::lightGrayFilledRecipe();
    }
};

}  // namespace tdl::ui
