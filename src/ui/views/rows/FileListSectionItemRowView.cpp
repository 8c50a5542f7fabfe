/*
 * Paints an optional flat fill and an optional line over the last pixel row.
 */
#include "ui/views/rows/FileListSectionItemRowView.h"

#include "ui/views/colors/Palette.h"

namespace tdl::ui {

FileListSectionItemRowView::FileListSectionItemRowView()
    : m_customBackgroundColor(Palette::hex(QStringLiteral("f9fafc")))
{}

// The line belongs to the background pass and has to follow the fill, which would otherwise cover
// it.
void FileListSectionItemRowView::drawBackgroundInRect(QPainter& painter, const QRectF& rect)
{
    if (m_customBackgroundColor)
        fill(painter, rect, *m_customBackgroundColor);
    if (m_customSeparatorColor)
        fill(painter, QRectF(0, bounds().height() - 1, bounds().width(), 1), *m_customSeparatorColor);
}

}  // namespace tdl::ui
