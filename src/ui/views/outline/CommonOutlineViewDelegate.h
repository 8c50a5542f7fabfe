#pragma once

#include "displaylists/items/BaseListDisplayItem.h"

#include <memory>

namespace tdl::ui {

class CommonOutlineView;
class CellPainter;
class TableRowView;

// The questions an outline view asks its owner about its rows (the list
// controller answers them from its configuration). Main thread.
class CommonOutlineViewDelegate {
public:
    virtual ~CommonOutlineViewDelegate() = default;
    virtual CellPainter* cellPainterForItem(const std::shared_ptr<displaylists::BaseListDisplayItem>& item) = 0;
    virtual TableRowView* rowViewForItem(const std::shared_ptr<displaylists::BaseListDisplayItem>& item) = 0;
    virtual qreal heightOfRowByItem(const std::shared_ptr<displaylists::BaseListDisplayItem>& item) = 0;
    // True when a row's height follows from its item's class alone (not from
    // its content or its place), so the view may ask one row of each class.
    virtual bool rowHeightFollowsItemClass() { return false; }
    virtual bool shouldSelectItem(const std::shared_ptr<displaylists::BaseListDisplayItem>& item) = 0;
    virtual bool isGroupItem(const std::shared_ptr<displaylists::BaseListDisplayItem>& item) = 0;
    // The outline's selection changed (by the user or by code).
    virtual void outlineViewSelectionDidChange() = 0;
};

}  // namespace tdl::ui
