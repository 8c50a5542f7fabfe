/*
 * Keeps the result mark of a row, draws it and opens the popup that explains a failure. showError
 * and showFailed set the look and the stored error together. The look follows m_failed, but the
 * popup depends on m_error, so a failure without an error shows the red mark and opens nothing.
 */
#include "ui/removal/popover/RemoveStateButton.h"

#include "ui/removal/popover/RemoveErrorViewController.h"

#include <QPainterPath>

namespace tdl::ui {

RemoveStateButton::~RemoveStateButton()
{
    // The QPointer is null if a parent widget has already destroyed the popup, and deleting null
    // does nothing.
    delete m_popover.data();
}

void RemoveStateButton::showError(std::optional<model::AppError> error)
{
    m_failed = error.has_value();
    m_error = std::move(error);
    m_hidden = false;
}

void RemoveStateButton::showFailed(std::optional<model::AppError> error)
{
    showError(std::move(error));
    // This has to follow showError, which resets the flag to false when there is no error.
    m_failed = true;
}

QString RemoveStateButton::imageName() const
{
    return m_failed ? QStringLiteral("remove_result_error") : QStringLiteral("remove_result_ok");
}

RemoveStateButton::ButtonType RemoveStateButton::buttonType() const
{
    return m_error ? ButtonType::momentaryPushIn : ButtonType::momentaryChange;
}

void RemoveStateButton::paint(QPainter& painter, const QRect& rect) const
{
    if (!m_hidden)
        drawImage(painter, rect, m_failed);
}

void RemoveStateButton::drawImage(QPainter& painter, const QRectF& rect, bool failure)
{
    // "remove_result_ok": a green disc with a white tick; "remove_result_error":
    // a red disc with a white exclamation mark.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal side = qMin(rect.width(), rect.height());
    // The largest centred square keeps the disc round in a rectangle of any shape.
    const QRectF disc(rect.center().x() - side / 2, rect.center().y() - side / 2, side, side);
    painter.setPen(Qt::NoPen);
    painter.setBrush(failure ? QColor(0xd9, 0x4a, 0x4a) : QColor(0x3f, 0xaa, 0x5a));
    painter.drawEllipse(disc.adjusted(0.5, 0.5, -0.5, -0.5));
    // The stroke grows with the disc but stays at least 1.5 wide: side 18 gives 2, side 9 would
    // give 1 and is raised to 1.5.
    painter.setPen(QPen(Qt::white, qMax(1.5, side / 9), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    // The marks are laid out on a grid of 16 units, so at side 20 one unit is 1.25 pixels.
    const qreal u = side / 16;
    const QPointF o = disc.topLeft();
    if (failure) {
        painter.drawLine(o + QPointF(8 * u, 4.2 * u), o + QPointF(8 * u, 9.2 * u));
        // The round cap of the pen turns this single point into a dot.
        painter.drawPoint(o + QPointF(8 * u, 12 * u));
    } else {
        QPainterPath tick;
        tick.moveTo(o + QPointF(4.6 * u, 8.4 * u));
        tick.lineTo(o + QPointF(7 * u, 10.8 * u));
        tick.lineTo(o + QPointF(11.4 * u, 5.6 * u));
        painter.drawPath(tick);
    }
    painter.restore();
}

void RemoveStateButton::showErrorPopover(const QRect& globalRect, QWidget* parent)
{
    if (!m_error)
        return;
    if (m_popover) {
        m_popover->close();
        // Deletion waits for the event loop, so the old popup can finish any event it is still
        // handling.
        m_popover->deleteLater();
    }
    m_popover = new RemoveErrorViewController(parent);
    // A closed popup stays alive, and popover() still returns it, until the next press or the
    // destructor.
    m_popover->setAttribute(Qt::WA_DeleteOnClose, false);
    // The text goes in before popUp, which computes the height and the position from it.
    m_popover->showError(*m_error);
    m_popover->popUp(globalRect);
}

}  // namespace tdl::ui
