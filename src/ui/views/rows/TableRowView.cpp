/*
 * Runs the painting of one row: it records the row's state, moves the painter to the row and calls
 * the overridable passes in a fixed order.
 */
#include "ui/views/rows/TableRowView.h"

#include "ui/views/colors/Palette.h"

namespace tdl::ui {

void TableRowView::draw(QPainter& painter, const QRectF& rowRect, bool selected, bool emphasized)
{
    // Set before the passes run, because overrides read isEmphasized() and bounds() while they
    // paint.
    m_selected = selected;
    m_emphasized = emphasized;
    m_bounds = QRectF(QPointF(0, 0), rowRect.size());
    painter.save();
    painter.translate(rowRect.topLeft());
    painter.setPen(Qt::NoPen);
    drawBackgroundInRect(painter, m_bounds);
    if (selected)
        drawSelectionInRect(painter, m_bounds);
    drawSeparatorInRect(painter, m_bounds);
    painter.restore();
}

void TableRowView::drawSelectionInRect(QPainter& painter, const QRectF& rect)
{
    fill(painter, rect, m_emphasized ? Palette::activeSelectionColor() : Palette::inactiveSelectionColor());
}

}  // namespace tdl::ui
