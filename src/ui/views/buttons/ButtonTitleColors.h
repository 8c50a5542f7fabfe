#pragma once

#include <QColor>

class QAbstractButton;

namespace tdl::ui {

// Recolours the titles of any button, keeping their other attributes: a
// styled button's normal and pressed titles, or a plain button's text.
void setTitleColors(QAbstractButton& button, const QColor& normal, const QColor& alternate);

}  // namespace tdl::ui
