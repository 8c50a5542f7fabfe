#pragma once

#include "ui/views/buttons/CustomButton.h"
#include "ui/views/buttons/CustomButtonStyleDefaultModifier.h"

#include <vector>

namespace tdl::ui {

// The plain dialog button: grey 15 px text, spaced 0.5 px, on the outlined
// background ("btn_cancel", pressed "btn_cancel_alternate").
class StandardLookButton : public CustomButton {
public:
    using CustomButton::CustomButton;

    // Made once per process, with its images looked up then; never changed.
    static const std::vector<CustomButtonStyleDefaultModifier>& baseModifiers();
    // A new recipe on every read: the base list, then the raised baseline and kerning.
    CompoundCustomButtonStyleModifier styleModifier() const override;
};

}  // namespace tdl::ui
