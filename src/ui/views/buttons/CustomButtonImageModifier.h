#pragma once

#include "ui/views/buttons/CustomButtonStyleModifier.h"
#include "ui/views/buttons/ResourceImage.h"

namespace tdl::ui {

class CustomButton;

// Sets a button's image and alternate image, each only once it was written
// (also when written with none); a fresh one changes nothing. Main thread.
class CustomButtonImageModifier final : public CustomButtonStyleModifier {
public:
    const ImagePtr& image() const { return m_image; }
    void setImage(ImagePtr image)
    {
        m_image = std::move(image);
        m_imageWasChanged = true;
    }
    const ImagePtr& alternateImage() const { return m_alternateImage; }
    void setAlternateImage(ImagePtr image)
    {
        m_alternateImage = std::move(image);
        m_alternateImageWasChanged = true;
    }

    // The button restyles itself with this modifier and repaints.
    void applyToButton(CustomButton& button) const;
    void modify(CustomButtonStyle& style) const override;

private:
    bool m_imageWasChanged = false;
    bool m_alternateImageWasChanged = false;
    ImagePtr m_image;
    ImagePtr m_alternateImage;
};

}  // namespace tdl::ui
