/*
 * Lets the first press of a quick series reach AccentButton and swallows the later ones, press and
 * release alike. The press handler decides and leaves the result in m_pressDropped, which the
 * release handler reads.
 */
#include "ui/views/buttons/kinds/ReviewAndRemoveButton.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QStyleHints>

namespace tdl::ui {

void ReviewAndRemoveButton::mousePressEvent(QMouseEvent* event)
{
    const auto interval = static_cast<quint64>(QGuiApplication::styleHints()->mouseDoubleClickInterval());
    const QPointF delta = event->position() - m_lastPressPosition;
    // Time and distance are measured from the previous press, even a dropped one: with a 400 ms
    // interval, presses at 0, 300 and 600 ms form one series, and only the first counts.
    const bool series = m_clickCount > 0 && event->timestamp() - m_lastPressTimestamp < interval &&
        qAbs(delta.x()) + qAbs(delta.y()) <= QGuiApplication::styleHints()->mouseDoubleClickDistance();
    m_clickCount = series ? m_clickCount + 1 : 1;
    m_lastPressTimestamp = event->timestamp();
    m_lastPressPosition = event->position();
    m_pressDropped = m_clickCount != 1;
    if (m_pressDropped) {
        event->accept();
        return;
    }
    AccentButton::mousePressEvent(event);
}

void ReviewAndRemoveButton::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The second press of a double click.
    mousePressEvent(event);
}

void ReviewAndRemoveButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_pressDropped) {
        event->accept();
        return;
    }
    AccentButton::mouseReleaseEvent(event);
}

}  // namespace tdl::ui
