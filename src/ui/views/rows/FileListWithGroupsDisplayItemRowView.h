#pragma once

#include "ui/views/rows/CellPosition.h"
#include "ui/views/rows/FileListDisplayItemRowView.h"

namespace tdl::ui {

// File rows of the same-names file list: the copies of one file are drawn as
// one framed group, coloured by the group's index; a row outside any group
// (position none) is drawn plain.
class FileListWithGroupsDisplayItemRowView final : public FileListDisplayItemRowView {
public:
    // Colours of the group family, then the place in the frame.
    void configure(int groupIndex, CellPosition position);
    void resetPosition() { m_position = CellPosition::none; }

    CellPosition position() const { return m_position; }
    const QColor& backColor() const { return m_backColor; }
    const QColor& selectionColor() const { return m_selectionColor; }
    const QColor& inactiveSelectionColor() const { return m_inactiveSelectionColor; }
    const QColor& borderColor() const { return m_borderColor; }

protected:
    void drawBackgroundInRect(QPainter& painter, const QRectF& rect) override;
    void drawSelectionInRect(QPainter& painter, const QRectF& rect) override;
    void drawSeparatorInRect(QPainter& painter, const QRectF& rect) override;

private:
    void drawFrame(QPainter& painter, const QRectF& rect, const QColor& fillColor) const;

    CellPosition m_position = CellPosition::top;
    QColor m_backColor = QColor(Qt::lightGray);
    QColor m_selectionColor = QColor(Qt::lightGray);
    QColor m_inactiveSelectionColor = QColor(Qt::lightGray);
    QColor m_borderColor = QColor(Qt::lightGray);
};

}  // namespace tdl::ui
