/*
 * Forces black into the palette's text roles at construction and after each setTitle; a palette
 * set later stays until restyleTitle runs again.
 */
#include "ui/views/buttons/BlackRadioButton.h"

namespace tdl::ui {

BlackRadioButton::BlackRadioButton(const QString& title, QWidget* parent) : QRadioButton(title, parent)
{
    restyleTitle();
}

void BlackRadioButton::setTitle(const QString& title)
{
    setText(title);
    restyleTitle();
}

void BlackRadioButton::restyleTitle()
{
    QPalette colors = palette();
    // The Disabled group is not written, so a disabled title keeps its own palette colour.
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        for (auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
            colors.setColor(group, role, Qt::black);
    }
    setPalette(colors);
}

}  // namespace tdl::ui
