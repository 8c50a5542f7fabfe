#pragma once

#include "ui/views/buttons/CustomButton.h"
#include "ui/views/buttons/CustomButtonStyleDefaultModifier.h"

namespace tdl::ui {

// The declining answer of an offer: grey text on the outlined background.
class OfferNoCustomButton final : public CustomButton {
public:
    using CustomButton::CustomButton;
    CompoundCustomButtonStyleModifier styleModifier() const override
    {
        return CustomButtonStyleDefaultModifier::offerNoRecipe();
    }
};

}  // namespace tdl::ui
