#pragma once

#include <QColor>
#include <QPainter>
#include <QRectF>
#include <QString>

namespace tdl::ui {

// A row painter of an outline view: the view calls draw() from its drawRow for
// the row's rectangle, and the cells are painted over it. One instance is
// reused for every row under its identifier, so a list configuration sets its
// fields right before each row is drawn. Main thread.
class TableRowView {
public:
    virtual ~TableRowView() = default;

    const QString& identifier() const { return m_identifier; }
    void setIdentifier(const QString& identifier) { m_identifier = identifier; }

    // Background, then the selection when the row is selected, then the
    // separator; the painter is moved so the row starts at (0, 0).
    // `emphasized` is true while the list has the keyboard focus.
    void draw(QPainter& painter, const QRectF& rowRect, bool selected, bool emphasized);

    bool isEmphasized() const { return m_emphasized; }
    bool isSelected() const { return m_selected; }
    // The row being drawn, in the row's own coordinates.
    const QRectF& bounds() const { return m_bounds; }

protected:
    // Each gets the row's own rectangle (origin 0, 0).
    virtual void drawBackgroundInRect(QPainter&, const QRectF&) {}
    virtual void drawSelectionInRect(QPainter& painter, const QRectF& rect);
    virtual void drawSeparatorInRect(QPainter&, const QRectF&) {}

    static void fill(QPainter& painter, const QRectF& rect, const QColor& color) { painter.fillRect(rect, color); }

private:
    QString m_identifier;
    QRectF m_bounds;
    bool m_selected = false;
    bool m_emphasized = false;
};

}  // namespace tdl::ui
