/*
 * Writes images into a style through the two custom image cases of
 * CustomButtonStyleDefaultModifier.
 */
#include "ui/views/buttons/CustomButtonImageModifier.h"

#include "ui/views/buttons/CustomButton.h"
#include "ui/views/buttons/CustomButtonStyleDefaultModifier.h"

namespace tdl::ui {

void CustomButtonImageModifier::applyToButton(CustomButton& button) const
{
    button.applyStyleModifier(*this);
}

void CustomButtonImageModifier::modify(CustomButtonStyle& style) const
{
    // The flag is tested and not the pointer, because a null image that was written has to clear
    // the style's image.
    if (m_imageWasChanged)
        CustomButtonStyleDefaultModifier::customImage(m_image).modify(style);
    if (m_alternateImageWasChanged)
        CustomButtonStyleDefaultModifier::customAlternateImage(m_alternateImage).modify(style);
}

}  // namespace tdl::ui
