#pragma once

#include <QEvent>
#include <QPainter>
#include <QRect>
#include <QString>

namespace tdl::ui {

class CommonOutlineView;

// What a cell painter knows of the row it paints.
struct TableCellState {
    bool selected = false;
    bool emphasized = false;  // the list has the keyboard focus
    bool hovered = false;     // the pointer is over the row
};

// A cell painter of an outline view. One instance serves every row of its
// identifier: the list configuration configures it with a row's item right
// before the view paints it or hands it an event. Texts are drawn with
// QPainter::drawText, so names and paths are always plain text. Main thread.
class CellPainter {
public:
    virtual ~CellPainter() = default;

    virtual void paint(QPainter& painter, const QRect& rect, const TableCellState& state) = 0;
    // A mouse or key event on the row (mouse positions in the same
    // coordinates as `rect`); true when the cell used it, so the view does not
    // treat it as a click on the row.
    virtual bool handleEvent(QEvent*, const QRect&, const TableCellState&) { return false; }
    // The row's text for accessibility and type-select: plain text.
    virtual QString accessibleText() const { return {}; }
    // The row's tool tip as plain text (lines apart by '\n'); none when empty.
    virtual QString toolTip() const { return {}; }
};

}  // namespace tdl::ui
