/*
 * Paints one flat colour across the row; a selected row looks the same.
 */
#include "ui/views/rows/DuplicatesSectionRowView.h"

#include "ui/views/colors/Palette.h"

namespace tdl::ui {

void DuplicatesSectionRowView::drawBackgroundInRect(QPainter& painter, const QRectF& rect)
{
    fill(painter, rect, Palette::hex(QStringLiteral("f9fafc")));
}

}  // namespace tdl::ui
