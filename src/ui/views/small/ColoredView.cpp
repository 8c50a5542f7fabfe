/*
 * Fills just the exposed part of the widget, and nothing while no colour is set.
 */
#include "ui/views/small/ColoredView.h"

#include <QPaintEvent>
#include <QPainter>

namespace tdl::ui {

void ColoredView::paintEvent(QPaintEvent* event)
{
    if (!m_backgroundColor)
        return;
    QPainter painter(this);
    painter.fillRect(event->rect(), *m_backgroundColor);
}

}  // namespace tdl::ui
