/*
 * Draws the bottom line of a file row while it is switched on; in a 24 px row it covers y 23 to
 * 24.
 */
#include "ui/views/rows/FileListDisplayItemRowView.h"

#include "ui/views/colors/Palette.h"

namespace tdl::ui {

void FileListDisplayItemRowView::drawSeparatorInRect(QPainter& painter, const QRectF& rect)
{
    if (!m_drawSeparator)
        return;
    fill(painter, QRectF(0, rect.height() - separatorHeight, rect.width(), separatorHeight),
         Palette::hex(QStringLiteral("eaebf1")));
}

}  // namespace tdl::ui
