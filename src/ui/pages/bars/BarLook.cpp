/*
 * Applies the bars' shared colours through a widget's palette and a button's title colours.
 */
#include "ui/pages/bars/BarLook.h"

#include "ui/views/buttons/ButtonTitleColors.h"
#include "ui/views/colors/AppColors.h"
#include "ui/views/colors/Palette.h"

#include <QAbstractButton>
#include <QPalette>
#include <QWidget>

namespace tdl::ui {

void fillWithContentBackground(QWidget& widget)
{
    // A plain child widget paints no background by default, so without this the Window colour set
    // below would not show.
    widget.setAutoFillBackground(true);
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, AppColors::contentBackground());
    widget.setPalette(palette);
}

void colourAsLinkButton(QAbstractButton& button)
{
    setTitleColors(button, Palette::hex(QStringLiteral("2467c2")), Palette::hex(QStringLiteral("103875")));
}

}  // namespace tdl::ui
