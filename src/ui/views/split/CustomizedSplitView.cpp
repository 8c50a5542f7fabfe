/*
 * Keeps a 1 px divider between panes that cannot be collapsed, and remembers that thickness so
 * that hiding the divider can be undone.
 */
#include "ui/views/split/CustomizedSplitView.h"

namespace tdl::ui {

CustomizedSplitView::CustomizedSplitView(QWidget* parent) : QSplitter(parent)
{
    setChildrenCollapsible(false);
    setHandleWidth(1);
    m_normalThickness = handleWidth();
}

void CustomizedSplitView::setShouldHideDivider(bool hide)
{
    m_shouldHideDivider = hide;
    setHandleWidth(hide ? 0 : m_normalThickness);
}

}  // namespace tdl::ui
