#pragma once

#include "ui/views/rows/TableRowView.h"

#include <QColor>

namespace tdl::ui {

// The row painter under every row of the remove table: white and light
// grey stripes by row index, a light blue selection and a one-pixel
// separator along the bottom. The configuration sets isOdd right before each
// row is drawn. Main thread.
class RemoveTableRowView final : public TableRowView {
public:
    static QColor selectionColor();  // f3fcff
    static QColor backColor();       // ffffff
    static QColor oddBackColor();    // f9fafc
    static QColor separatorColor();  // eaebf1
    static constexpr qreal separatorHeight = 1.0;

    bool isOdd() const { return m_isOdd; }
    void setIsOdd(bool odd) { m_isOdd = odd; }
    // The colour the row shows now: the selection, else its stripe.
    QColor currentColor() const;

protected:
    void drawBackgroundInRect(QPainter& painter, const QRectF& rect) override;
    void drawSelectionInRect(QPainter& painter, const QRectF& rect) override;
    void drawSeparatorInRect(QPainter& painter, const QRectF& rect) override;

private:
    bool m_isOdd = false;
};

}  // namespace tdl::ui
