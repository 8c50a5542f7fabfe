/*
 * Copies its two images into a style, directly or by passing itself to a button, which then
 * renders and measures anew.
 */
#include "ui/views/buttons/CustomButtonImageChanger.h"

#include "ui/views/buttons/CustomButton.h"

namespace tdl::ui {

void CustomButtonImageChanger::changeButton(CustomButton* button) const
{
    if (button)
        button->applyStyleModifier(*this);
}

void CustomButtonImageChanger::modify(CustomButtonStyle& style) const
{
    style.image = image;
    style.alternateImage = alternateImage;
}

}  // namespace tdl::ui
