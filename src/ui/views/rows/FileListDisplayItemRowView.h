#pragma once

#include "ui/views/rows/TableRowView.h"

namespace tdl::ui {

// File rows of the plain file lists: the light selection colours and a
// one-pixel separator along the bottom of the row.
class FileListDisplayItemRowView : public TableRowView {
public:
    bool drawSeparator() const { return m_drawSeparator; }
    void setDrawSeparator(bool drawSeparator) { m_drawSeparator = drawSeparator; }
    // Outline level of the row's item; kept for the configurations, not drawn.
    int level() const { return m_level; }
    void setLevel(int level) { m_level = level; }
    static constexpr qreal separatorHeight = 1;

protected:
    void drawSeparatorInRect(QPainter& painter, const QRectF& rect) override;

private:
    bool m_drawSeparator = true;
    int m_level = 0;
};

}  // namespace tdl::ui
