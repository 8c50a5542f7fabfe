/*
 * Recolours by two routes: a CustomButton gets recoloured copies of its rendered titles, another
 * button a changed palette.
 */
#include "ui/views/buttons/ButtonTitleColors.h"

#include "ui/views/buttons/CustomButton.h"

namespace tdl::ui {

void setTitleColors(QAbstractButton& button, const QColor& normal, const QColor& alternate)
{
    if (auto* styled = qobject_cast<CustomButton*>(&button)) {
        // The style is not touched, so the next updateAppearance rebuilds the titles and drops
        // these colours.
        AttributedString title = styled->attributedTitle();
        title.setForegroundColor(normal);
        styled->setAttributedTitle(std::move(title));
        AttributedString pressed = styled->attributedAlternateTitle();
        pressed.setForegroundColor(alternate);
        styled->setAttributedAlternateTitle(std::move(pressed));
        return;
    }
    // A palette has no pressed role, so alternate is not used here.
    QPalette palette = button.palette();
    palette.setColor(QPalette::ButtonText, normal);
    palette.setColor(QPalette::WindowText, normal);
    button.setPalette(palette);
}

}  // namespace tdl::ui
