#pragma once

// What the grouped-items model needs of its group type T: a group is a listed
// item (id and filter test) with its own bag and file-list proxy, and can
// take its files out of its bag. T also provides, as static members,
// `comparator(AppCommonSortOption)` (the order of two listed groups) and
// `groupOfItem(const SelectionBag::ItemPtr&)` (the group of T that holds a
// selectable item, or null).

#include "model/items/ConvertibleToBaseListDisplayItem.h"
#include "model/items/GroupItemInterface.h"
#include "model/selection/SelectionBagItem.h"

namespace tdl::categories {

class AbstractGroupItem : public model::GroupItemInterface, public model::ConvertibleToBaseListDisplayItem {
public:
    // Every member leaves the bag's selectable items; the members stay in the group.
    virtual void removeItemsFromSelectionBag() = 0;
    // The item is one of the group's members now.
    virtual bool holdsItem(const model::SelectionBagItem& item) const = 0;
};

}  // namespace tdl::categories
