#pragma once

#include "ui/views/outline/CellPainter.h"

namespace tdl::ui {

// A cell that knows whether the pointer is over its row. The outline view
// tracks the pointer for all rows at once (hover row), so a reused painter
// learns the state of the row it paints on every paint and event: entering,
// leaving, scrolling a row away and reuse all end in the right state.
class TableViewCellWithTrackingArea : public CellPainter {
public:
    bool isMouseInView() const { return m_isMouseInView; }
    virtual void setMouseInView(bool inside) { m_isMouseInView = inside; }

protected:
    void track(const TableCellState& state) { setMouseInView(state.hovered); }

private:
    bool m_isMouseInView = false;
};

}  // namespace tdl::ui
