#pragma once

#include "ui/views/buttons/CustomButton.h"
#include "ui/views/buttons/CustomButtonStyleDefaultModifier.h"

namespace tdl::ui {

// The badge of a new item: white text, 7 px insets.
class NewItemBadgeButton final : public CustomButton {
public:
    using CustomButton::CustomButton;
    CompoundCustomButtonStyleModifier styleModifier() const override
    {
        return CustomButtonStyleDefaultModifier::compound({CustomButtonStyleDefaultModifier::Case::newItemBadgeButton});
    }
};

}  // namespace tdl::ui
