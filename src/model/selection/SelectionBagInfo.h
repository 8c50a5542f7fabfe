#pragma once

#include "foundation/WeakObjects.h"

#include <cstddef>
#include <cstdint>

namespace tdl::model {

class SelectionBagInfo;

// Told on the main queue whenever a summary receives its bag's figures.
class SelectionBagInfoListener {
public:
    virtual ~SelectionBagInfoListener() = default;
    virtual void selectionBagInfoChanged(SelectionBagInfo& info) = 0;
};

// How much of a list is selected, as pages read it. Main thread only.
class SelectionBagInfo {
public:
    virtual ~SelectionBagInfo() = default;
    virtual foundation::WeakObjects<SelectionBagInfoListener>& listeners() = 0;
    virtual std::int64_t selectedSize() const = 0;  // bytes
    virtual std::int64_t maxSize() const = 0;       // bytes
    virtual std::size_t selectedCount() const = 0;
    // Every selectable item is selected (an empty bag counts as all selected).
    virtual bool isAllSelected() const = 0;
    virtual bool isNothingSelected() const = 0;
    virtual bool isAllVisibleSelected() const = 0;
    virtual bool isNothingVisibleSelected() const = 0;
    virtual bool isAllItemsWasRemoved() const = 0;
};

}  // namespace tdl::model
