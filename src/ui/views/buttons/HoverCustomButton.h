#pragma once

#include "ui/views/buttons/CustomButton.h"
#include "ui/views/buttons/CustomButtonImageModifier.h"

namespace tdl::ui {

// A styled button that shows other images while the pointer is over it. Its
// images come from its two modifiers; one whose images were never given
// leaves the images the button was made with. An icon button: by default it
// shows its image alone.
class HoverCustomButton : public CustomButton {
    Q_OBJECT
public:
    using CustomButton::CustomButton;

    void setUpView(const ViewSettings& settings) override;
    // Hover shows `hover`, otherwise `normal`; both press to `click`. Shows the normal pair at once.
    virtual void setImages(ImagePtr hover, ImagePtr normal, ImagePtr click);

    const CustomButtonImageModifier& hoverModifier() const { return m_hoverModifier; }
    const CustomButtonImageModifier& defaultModifier() const { return m_defaultModifier; }

protected:
    // The hover, normal and click images of one set: "<base>_hover", "<base>_norm", "<base>_click".
    void setImageSet(const QString& base);
    ImagePosition defaultImagePosition() const override { return ImagePosition::imageOnly; }
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    CustomButtonImageModifier m_hoverModifier;
    CustomButtonImageModifier m_defaultModifier;
};

}  // namespace tdl::ui
