#pragma once

#include "ui/views/buttons/CustomButton.h"
#include "ui/views/buttons/CustomButtonStyleDefaultModifier.h"

namespace tdl::ui {

// A list filter in the filter blue, 20 px insets.
class ShowHiddenItemsFilterCustomButton final : public CustomButton {
public:
    using CustomButton::CustomButton;
    CompoundCustomButtonStyleModifier styleModifier() const override
    {
        return CustomButtonStyleDefaultModifier::filterRecipe();
    }
};

}  // namespace tdl::ui
