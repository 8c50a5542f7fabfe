/*
 * Draws a row as a slice of its group's coloured frame. configure() caches the group's colours and
 * the row's place, and the drawing passes only read them, so it has to run before draw() whenever
 * the reused painter moves on to another row. The place decides between the framed look and the
 * plain one.
 */
#include "ui/views/rows/FileListWithGroupsDisplayItemRowView.h"

#include "ui/views/colors/Palette.h"
#include "ui/views/rows/FileCellDrawObject.h"

namespace tdl::ui {

void FileListWithGroupsDisplayItemRowView::configure(int groupIndex, CellPosition position)
{
    m_backColor = FileCellDrawObject::backColor(groupIndex);
    m_borderColor = FileCellDrawObject::borderColor(groupIndex);
    m_selectionColor = FileCellDrawObject::selectionColor(groupIndex);
    m_inactiveSelectionColor = FileCellDrawObject::inactiveSelectionColor(groupIndex);
    m_position = position;
}

// Background and selection share this and differ only in the fill. Saving and restoring the
// painter keeps antialiasing away from the separator drawn afterwards.
void FileListWithGroupsDisplayItemRowView::drawFrame(QPainter& painter, const QRectF& rect,
                                                     const QColor& fillColor) const
{
    const QPainterPath path = FileCellDrawObject::borderPath(m_position, rect);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Stroke first, then fill: the fill covers the inner half of the stroke.
    painter.strokePath(path, QPen(m_borderColor, 1));
    painter.fillPath(path, fillColor);
    painter.restore();
}

void FileListWithGroupsDisplayItemRowView::drawBackgroundInRect(QPainter& painter, const QRectF& rect)
{
    if (m_position != CellPosition::none)
        drawFrame(painter, rect, m_backColor);
}

// A framed row repaints its whole piece over the background, so the border stays visible around
// the selection; a plain row takes the inherited flat fill.
void FileListWithGroupsDisplayItemRowView::drawSelectionInRect(QPainter& painter, const QRectF& rect)
{
    if (m_position == CellPosition::none) {
        FileListDisplayItemRowView::drawSelectionInRect(painter, rect);
        return;
    }
    drawFrame(painter, rect, isEmphasized() ? m_selectionColor : m_inactiveSelectionColor);
}

void FileListWithGroupsDisplayItemRowView::drawSeparatorInRect(QPainter& painter, const QRectF& rect)
{
    if (m_position == CellPosition::bottom)
        return;  // the frame's rounded bottom closes the group
    // The line starts at the frame's left side for a framed row and at 0 for a plain one.
    const qreal inset = m_position == CellPosition::none ? 0 : 5;
    fill(painter, QRectF(inset, rect.height() - separatorHeight, rect.width() - inset, separatorHeight),
         Palette::hex(QStringLiteral("eaebf1")));
}

}  // namespace tdl::ui
