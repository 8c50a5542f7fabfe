/*
 * Ties the sphere's painting to the widget's visibility: showing attaches the sphere and starts
 * the ticker, each tick asks for a repaint, and hiding undoes both.
 */
#include "ui/views/animation/ScanProgressAnimatingView.h"

#include <QPainter>

namespace tdl::ui {

// The ticker is made from m_clock, not from the moved-from parameter, so m_clock must stay
// declared before it.
ScanProgressAnimatingView::ScanProgressAnimatingView(std::shared_ptr<foundation::Clock> clock, QWidget* parent)
    : QWidget(parent), m_clock(std::move(clock)),
      m_frameTicker(m_clock->makeTicker(std::chrono::milliseconds(16), [this] { update(); }))
{}

void ScanProgressAnimatingView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_animation.attach(QRectF(rect()).center(), m_clock->now());
    m_frameTicker->start();
}

void ScanProgressAnimatingView::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    m_animation.detach();
    m_frameTicker->stop();
}

void ScanProgressAnimatingView::paintEvent(QPaintEvent*)
{
    if (!m_animation.isAttached())
        return;
    QPainter painter(this);
    m_animation.paint(painter, m_clock->now());
}

}  // namespace tdl::ui
