#pragma once

#include "ui/views/buttons/CustomButton.h"
#include "ui/views/buttons/CustomButtonStyleDefaultModifier.h"

namespace tdl::ui {

// The hint of a file that could not be removed: grey-blue text, 13 px insets.
class UnremovedHintButton final : public CustomButton {
public:
    using CustomButton::CustomButton;
    CompoundCustomButtonStyleModifier styleModifier() const override
    {
        return CustomButtonStyleDefaultModifier::unremovableHintRecipe();
    }
};

}  // namespace tdl::ui
