/*
 * Works out a row's place among its siblings from outline row numbers, and derives the separator
 * and the frame position from it.
 */
#include "ui/views/lists/OutlineRowPlacement.h"

#include "ui/views/outline/CommonOutlineView.h"

namespace tdl::ui {

OutlineRowPlacement::Place OutlineRowPlacement::placeOf(const displaylists::BaseListDisplayItem& item,
                                                        const CommonOutlineView& outlineView)
{
    Place place;
    place.row = outlineView.rowForItem(&item);
    auto parent = outlineView.parentForItem(&item);
    // The first child sits one row below its parent: row 5 under a parent at row 3 gives 5 - 3 - 1
    // = 1. This holds while the siblings above take one row each.
    place.index = parent ? place.row - outlineView.rowForItem(parent.get()) - 1 : place.row;
    place.count = outlineView.numberOfChildrenOfItem(parent.get());
    return place;
}

bool OutlineRowPlacement::shouldDrawGroupRowSeparator(const displaylists::BaseListDisplayItem& item,
                                                      const CommonOutlineView& outlineView)
{
    const Place place = placeOf(item, outlineView);
    if (place.count != place.index + 1)
        return true;
    // With sections of 2 and 3 groups, all expanded, rows 2 and 6 hold last children; of these
    // only row 6, the last of 7 rows, draws.
    return place.row == outlineView.numberOfRows() - 1;
}

CellPosition OutlineRowPlacement::cellPosition(const displaylists::BaseListDisplayItem& item,
                                               const CommonOutlineView& outlineView)
{
    const Place place = placeOf(item, outlineView);
    if (place.count == place.index + 1)
        return CellPosition::bottom;
    return place.index != 0 ? CellPosition::middle : CellPosition::top;
}

}  // namespace tdl::ui
