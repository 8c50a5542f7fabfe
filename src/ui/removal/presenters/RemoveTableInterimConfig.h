#pragma once

#include "removal/list/RemoveListView.h"
#include "ui/views/lists/DisplayListOutlineViewConfig.h"

namespace tdl::ui {

// A plain configuration of the remove list: one line of text per row (the
// file name and its result, a folder's path, a result header), 15-pixel
// indentation in the folder arrangements, Return ticks or unticks a file
// row. Main thread.
class RemoveTableInterimConfig final : public DisplayListOutlineViewConfig {
public:
    removal::RemoveListView viewMode() const { return m_viewMode; }
    void setViewMode(removal::RemoveListView mode) { m_viewMode = mode; }

    qreal indentationPerLevel() const override { return m_viewMode == removal::RemoveListView::plane ? 0 : 15; }
    void configure(CommonOutlineView& outlineView) override;
    qreal heightOfRow(const Item& item) override;
    bool isGroupItem(const Item& item) override;
    TableCellView* view(const Item& item, CommonOutlineView& outlineView) override;
    void enterKeyPressed(const Item& item) override;

private:
    removal::RemoveListView m_viewMode = removal::RemoveListView::plane;
};

}  // namespace tdl::ui
