/*
 * Swaps a button's images as the pointer enters and leaves. setImages() fills the hover and normal
 * modifiers and applies the normal one; the two event handlers then reapply whichever fits.
 */
#include "ui/views/buttons/HoverCustomButton.h"

namespace tdl::ui {

void HoverCustomButton::setUpView(const ViewSettings& settings)
{
    CustomButton::setUpView(settings);
    m_defaultModifier.applyToButton(*this);
    setTrackingEnable(true);
}

void HoverCustomButton::setImages(ImagePtr hover, ImagePtr normal, ImagePtr click)
{
    m_hoverModifier.setImage(std::move(hover));
    // Both modifiers share the click image, so it is passed as a copy here and moved only at its
    // last use below.
    m_hoverModifier.setAlternateImage(click);
    m_defaultModifier.setImage(std::move(normal));
    m_defaultModifier.setAlternateImage(std::move(click));
    m_defaultModifier.applyToButton(*this);
}

void HoverCustomButton::setImageSet(const QString& base)
{
    setImages(ResourceImage::named(base + QStringLiteral("_hover")),
              ResourceImage::named(base + QStringLiteral("_norm")),
              ResourceImage::named(base + QStringLiteral("_click")));
}

void HoverCustomButton::enterEvent(QEnterEvent* event)
{
    CustomButton::enterEvent(event);
    if (hasTrackingArea() && isEnabled())
        m_hoverModifier.applyToButton(*this);
}

void HoverCustomButton::leaveEvent(QEvent* event)
{
    CustomButton::leaveEvent(event);
    // No isEnabled() check here, unlike on entering: a button disabled under the pointer still
    // gets its normal images back.
    if (hasTrackingArea())
        m_defaultModifier.applyToButton(*this);
}

}  // namespace tdl::ui
