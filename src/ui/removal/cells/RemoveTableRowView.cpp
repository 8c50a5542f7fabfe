#include "ui/removal/cells/RemoveTableRowView.h"

#include "ui/views/colors/NSColorExtra.h"

namespace tdl::ui {

QColor RemoveTableRowView::selectionColor()
{
    return NSColorExtra::hex(QStringLiteral("f3fcff"));
}

QColor RemoveTableRowView::backColor()
{
    return NSColorExtra::hex(QStringLiteral("ffffff"));
}

QColor RemoveTableRowView::oddBackColor()
{
    return NSColorExtra::hex(QStringLiteral("f9fafc"));
}

QColor RemoveTableRowView::separatorColor()
{
    return NSColorExtra::hex(QStringLiteral("eaebf1"));
}

QColor RemoveTableRowView::currentColor() const
{
    if (isSelected())
        return selectionColor();
    return m_isOdd ? oddBackColor() : backColor();
}

void RemoveTableRowView::drawBackgroundInRect(QPainter& painter, const QRectF& rect)
{
    fill(painter, rect, m_isOdd ? oddBackColor() : backColor());
}

void RemoveTableRowView::drawSelectionInRect(QPainter& painter, const QRectF& rect)
{
    fill(painter, rect, selectionColor());
}

void RemoveTableRowView::drawSeparatorInRect(QPainter& painter, const QRectF& rect)
{
    fill(painter, QRectF(rect.left(), rect.height() - separatorHeight, rect.width(), separatorHeight),
         separatorColor());
}

}  // namespace tdl::ui
