/*
 * Supplies the colours of a table row and fills its background, selection and separator with them.
 * The stripe depends on m_isOdd alone, so that flag has to be set before the row is drawn.
 */
#include "ui/removal/cells/RemoveTableRowView.h"

#include "ui/views/colors/Palette.h"

namespace tdl::ui {

QColor RemoveTableRowView::selectionColor()
{
    return Palette::hex(QStringLiteral("f3fcff"));
}

QColor RemoveTableRowView::backColor()
{
    return Palette::hex(QStringLiteral("ffffff"));
}

QColor RemoveTableRowView::oddBackColor()
{
    return Palette::hex(QStringLiteral("f9fafc"));
}

QColor RemoveTableRowView::separatorColor()
{
    return Palette::hex(QStringLiteral("eaebf1"));
}

QColor RemoveTableRowView::currentColor() const
{
    // Selection comes before the stripe, so a selected row reports the same colour whether it is
    // odd or even.
    if (isSelected())
        return selectionColor();
    return m_isOdd ? oddBackColor() : backColor();
}

void RemoveTableRowView::drawBackgroundInRect(QPainter& painter, const QRectF& rect)
{
    // Selection is not looked at here; drawSelectionInRect fills it separately.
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
