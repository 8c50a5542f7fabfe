#pragma once

#include "ui/views/buttons/CustomButton.h"
#include "ui/views/buttons/CustomButtonStyleDefaultModifier.h"

namespace tdl::ui {

// A check box title of the support dialog, set 3 px from its box.
class SupportDialogCheckbox final : public CustomButton {
public:
    explicit SupportDialogCheckbox(QWidget* parent = nullptr) : CustomButton(parent) { setDrawsCheckBox(true); }
    CompoundCustomButtonStyleModifier styleModifier() const override
    {
        return CustomButtonStyleDefaultModifier::checkboxRecipe();
    }
};

}  // namespace tdl::ui
