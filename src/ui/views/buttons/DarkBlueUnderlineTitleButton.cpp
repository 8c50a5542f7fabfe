/*
 * Draws a button as underlined link text. setTitle() passes through setSelfColor(), which stores
 * the colour, underlines the widget's font and asks for a new layout and a repaint; sizeHint() and
 * paintEvent() then work from that same font and text.
 */
#include "ui/views/buttons/DarkBlueUnderlineTitleButton.h"

#include "ui/views/colors/Palette.h"

#include <QFontMetrics>
#include <QPainter>

namespace tdl::ui {

DarkBlueUnderlineTitleButton::DarkBlueUnderlineTitleButton(const QString& title, QWidget* parent)
    : QAbstractButton(parent)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setTitle(title);
}

QColor DarkBlueUnderlineTitleButton::darkBlue()
{
    return Palette::properColorWithRedGreenBlueAlpha(46 / 255.0f, 108 / 255.0f, 182 / 255.0f, 1.0f);
}

void DarkBlueUnderlineTitleButton::setTitle(const QString& title)
{
    setText(title);
    // A new title goes back to dark blue, so a caller that wants another colour calls
    // setSelfColor() after setTitle().
    setSelfColor(darkBlue());
}

void DarkBlueUnderlineTitleButton::setSelfColor(const QColor& color)
{
    m_color = color;
    QFont underlined = font();
    underlined.setUnderline(true);
    setFont(underlined);
    updateGeometry();
    update();
}

QSize DarkBlueUnderlineTitleButton::sizeHint() const
{
    const QFontMetrics metrics(font());
    return {metrics.horizontalAdvance(text()) + 4, metrics.height() + 2};
}

void DarkBlueUnderlineTitleButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QColor color = m_color;
    // Disabled wins over pressed, and both change a local copy, leaving m_color intact.
    if (!isEnabled())
        color.setAlphaF(0.5f);
    else if (isDown())
        color = color.darker(130);
    painter.setPen(color);
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, text());
    if (hasFocus()) {
        QColor ring = palette().color(QPalette::Highlight);
        ring.setAlpha(140);
        painter.setPen(QPen(ring, 1));
        // Half a pixel of inset keeps the 1 px pen, centred on its path, inside the widget.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    }
}

}  // namespace tdl::ui
