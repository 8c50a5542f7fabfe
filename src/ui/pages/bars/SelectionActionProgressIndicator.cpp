/*
 * Draws a grey ring with a blue arc whose angle is computed from the clock at each paint. The
 * ticker only asks for repaints, so a late or lost tick makes the motion coarser but does not slow
 * the turn.
 */
#include "ui/pages/bars/SelectionActionProgressIndicator.h"

#include "ui/views/colors/Palette.h"

#include <QPainter>

#include <chrono>

namespace tdl::ui {

// The ticker is made from m_clock, not from the moved-from parameter, so m_clock must stay
// declared before m_frameTicker.
SelectionActionProgressIndicator::SelectionActionProgressIndicator(std::shared_ptr<foundation::Clock> clock,
                                                                   QWidget* parent)
    : QWidget(parent), m_clock(std::move(clock)),
      m_frameTicker(m_clock->makeTicker(std::chrono::milliseconds(40), [this] { update(); }))
{
    // Clicks on the indicator go to the widget beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void SelectionActionProgressIndicator::startAnimation()
{
    m_isAnimating = true;
    m_frameTicker->start();
    update();
}

void SelectionActionProgressIndicator::stopAnimation()
{
    m_isAnimating = false;
    m_frameTicker->stop();
    update();
}

void SelectionActionProgressIndicator::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Leaves room for the 2-pixel pen, half of which falls outside the ring: at 16 by 16 the side
    // is 13 and the stroke runs from 0.5 to 15.5.
    const qreal side = std::min(width(), height()) - 3.0;
    if (side <= 0)
        return;
    const QRectF ring((width() - side) / 2.0, (height() - side) / 2.0, side, side);
    painter.setPen(QPen(Palette::hex(QStringLiteral("dde3ec")), 2));
    painter.drawEllipse(ring);
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(m_clock->now().time_since_epoch()).count() % 1000;
    // Qt counts arc angles in sixteenths of a degree, counter-clockwise, so the minus sign turns
    // the arc clockwise: 250 ms gives 90 degrees, or -1440.
    const int startAngle = -static_cast<int>(ms * 360 / 1000) * 16;
    QPen arc(Palette::hex(QStringLiteral("2467c2")), 2);
    arc.setCapStyle(Qt::RoundCap);
    painter.setPen(arc);
    painter.drawArc(ring, startAngle, 100 * 16);
}

}  // namespace tdl::ui
