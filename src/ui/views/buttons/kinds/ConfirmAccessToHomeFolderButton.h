#pragma once

#include "ui/views/buttons/CustomButton.h"
#include "ui/views/buttons/CustomButtonStyleDefaultModifier.h"

namespace tdl::ui {

// The folder-access confirmation: white text on the bright blue background, at least 165 px wide.
class ConfirmAccessToHomeFolderButton final : public CustomButton {
public:
    using CustomButton::CustomButton;
    CompoundCustomButtonStyleModifier styleModifier() const override
    {
        return CustomButtonStyleDefaultModifier::confirmAccessRecipe();
    }
};

}  // namespace tdl::ui
