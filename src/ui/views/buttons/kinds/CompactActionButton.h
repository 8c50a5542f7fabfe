#pragma once

#include "ui/views/buttons/CustomButton.h"
#include "ui/views/buttons/CustomButtonStyleDefaultModifier.h"

namespace tdl::ui {

// A compact action: dark blue text (white while pressed), 10 px insets, 14 px wider.
class CompactActionButton final : public CustomButton {
public:
    using CustomButton::CustomButton;
    CompoundCustomButtonStyleModifier styleModifier() const override
    {
        return CustomButtonStyleDefaultModifier::compound(
            {CustomButtonStyleDefaultModifier::Case::compactActionButton});
    }
};

}  // namespace tdl::ui
