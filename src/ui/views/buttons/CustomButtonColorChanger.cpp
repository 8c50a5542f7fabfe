/*
 * Puts its colour into a style's textColor, directly or by passing itself to a button's
 * applyStyleModifier.
 */
#include "ui/views/buttons/CustomButtonColorChanger.h"

#include "ui/views/buttons/CustomButton.h"

namespace tdl::ui {

void CustomButtonColorChanger::modify(CustomButtonStyle& style) const
{
    // A set alternateTextColor is kept, so the pressed title follows only when there is none.
    style.textColor = m_color;
}

void CustomButtonColorChanger::changeButton(CustomButton* button)
{
    if (button)
        button->applyStyleModifier(*this);
}

}  // namespace tdl::ui
