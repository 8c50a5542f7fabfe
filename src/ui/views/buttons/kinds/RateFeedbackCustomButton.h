/*
 * Sets the look of one button kind: the constructors are CustomButton's own, and the whole style
 * comes from the shared margin recipe.
 */
#pragma once

#include "ui/views/buttons/CustomButton.h"
#include "ui/views/buttons/CustomButtonStyleDefaultModifier.h"

namespace tdl::ui {

// A feedback button with 20 px insets.
class RateFeedbackCustomButton final : public CustomButton {
public:
    using CustomButton::CustomButton;
    CompoundCustomButtonStyleModifier styleModifier() const override
    {
        return CustomButtonStyleDefaultModifier::marginRecipe();
    }
};

}  // namespace tdl::ui
