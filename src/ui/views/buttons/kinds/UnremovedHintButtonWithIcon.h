#pragma once

#include "ui/views/buttons/CustomButton.h"
#include "ui/views/buttons/CustomButtonStyleDefaultModifier.h"

namespace tdl::ui {

// The same hint with room for an icon at its end.
class UnremovedHintButtonWithIcon final : public CustomButton {
public:
    using CustomButton::CustomButton;
    CompoundCustomButtonStyleModifier styleModifier() const override
    {
        return CustomButtonStyleDefaultModifier::unremovableHintWithIconRecipe();
    }
};

}  // namespace tdl::ui
