#pragma once

#include "displaylists/items/BaseListDisplayItem.h"
#include "ui/views/rows/CellPosition.h"

namespace tdl::ui {

class CommonOutlineView;

// Where a row sits among its siblings, as the row painters need it.
class OutlineRowPlacement {
public:
    OutlineRowPlacement() = delete;

    // True unless the item is the last child of its parent (of the root when
    // it has none); the last row of the whole outline draws it again.
    static bool shouldDrawGroupRowSeparator(const displaylists::BaseListDisplayItem& item,
                                            const CommonOutlineView& outlineView);
    // A file's place in its framed group: bottom for the last child (a single
    // file too), middle for the others after the first, top for the first.
    static CellPosition cellPosition(const displaylists::BaseListDisplayItem& item,
                                     const CommonOutlineView& outlineView);

private:
    struct Place {
        int row;
        int index;
        int count;
    };
    static Place placeOf(const displaylists::BaseListDisplayItem& item, const CommonOutlineView& outlineView);
};

}  // namespace tdl::ui
