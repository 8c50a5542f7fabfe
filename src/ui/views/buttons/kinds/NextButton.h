#pragma once

#include "ui/views/buttons/CustomButton.h"
#include "ui/views/buttons/CustomButtonStyleDefaultModifier.h"

namespace tdl::ui {

// A forward action: white text raised 1 px, 35 px insets.
class NextButton final : public CustomButton {
public:
    using CustomButton::CustomButton;
    // A new recipe on every read.
    CompoundCustomButtonStyleModifier styleModifier() const override
    {
        using Case = CustomButtonStyleDefaultModifier::Case;
        return CustomButtonStyleDefaultModifier::compound(
            {Case::whiteText, Case::fontBaselineOffset1, Case::textMargin35});
    }
};

}  // namespace tdl::ui
