/*
 * Fills a full-width strip, separatorHeight high, in a fixed palette colour as a row's separator,
 * unless drawSeparator() declines it.
 */
#include "ui/views/rows/DuplicatesGroupRowView.h"

#include "ui/views/colors/Palette.h"

namespace tdl::ui {

void DuplicatesGroupRowView::drawSeparatorInRect(QPainter& painter, const QRectF& rect)
{
    if (!drawSeparator())
        return;
    fill(painter, QRectF(rect.x(), rect.height() - separatorHeight, rect.width(), separatorHeight),
         Palette::hex(QStringLiteral("eaebf1")));
}

}  // namespace tdl::ui
