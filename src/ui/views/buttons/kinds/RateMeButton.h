/*
 * Gives a button kind its look by composing a style from a single case, the 20 px text margin,
 * whenever the style is asked for.
 */
#pragma once

#include "ui/views/buttons/CustomButton.h"
#include "ui/views/buttons/CustomButtonStyleDefaultModifier.h"

namespace tdl::ui {

// A rating button with 20 px insets.
class RateMeButton final : public CustomButton {
public:
    using CustomButton::CustomButton;
    CompoundCustomButtonStyleModifier styleModifier() const override
    {
        return CustomButtonStyleDefaultModifier::compound({CustomButtonStyleDefaultModifier::Case::textMargin20});
    }
};

}  // namespace tdl::ui
