#include "ui/views/rows/FileListDisplayItemRowView.h"

#include "ui/views/colors/NSColorExtra.h"

namespace tdl::ui {

void FileListDisplayItemRowView::drawSeparatorInRect(QPainter& painter, const QRectF& rect)
{
    if (!m_drawSeparator)
        return;
    fill(painter, QRectF(0, rect.height() - separatorHeight, rect.width(), separatorHeight),
         NSColorExtra::hex(QStringLiteral("eaebf1")));
}

}  // namespace tdl::ui
