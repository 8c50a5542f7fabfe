#pragma once

#include "ui/views/buttons/CustomButtonStyleModifier.h"
#include "ui/views/buttons/ResourceImage.h"

namespace tdl::ui {

class CustomButton;

// Sets a button's image and alternate image every time, also to none.
class CustomButtonImageChanger final : public CustomButtonStyleModifier {
public:
    ImagePtr image;
    ImagePtr alternateImage;

    // Nothing without a button.
    void changeButton(CustomButton* button) const;
    void modify(CustomButtonStyle& style) const override;
};

}  // namespace tdl::ui
