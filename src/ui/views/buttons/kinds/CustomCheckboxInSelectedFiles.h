#pragma once

#include "ui/views/buttons/CustomButton.h"
#include "ui/views/buttons/CustomButtonStyleDefaultModifier.h"

namespace tdl::ui {

// A check box title set 3 px from its box.
class CustomCheckboxInSelectedFiles final : public CustomButton {
public:
    explicit CustomCheckboxInSelectedFiles(QWidget* parent = nullptr) : CustomButton(parent) { setDrawsCheckBox(true); }
    CompoundCustomButtonStyleModifier styleModifier() const override
    {
        return CustomButtonStyleDefaultModifier::checkboxRecipe();
    }
};

}  // namespace tdl::ui
