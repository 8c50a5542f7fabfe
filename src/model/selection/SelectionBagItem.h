#pragma once

#include <cstdint>

namespace tdl::model {

// What a selection bag holds. An item knows its own bag (weakly) and
// implements select()/deselect() by calling that bag's select/deselect with
// itself and then announcing its own change, so bulk operations always enter
// the bag tree at the item's own bag. Items live in std::shared_ptr; bags hold
// them strongly and compare them by identity. Model queue only.
class SelectionBagItem {
public:
    virtual ~SelectionBagItem() = default;
    virtual void deselect() = 0;
    virtual void select() = 0;
    // Bytes the bags add up (a file item gives its file's logical size).
    virtual std::int64_t size() const = 0;
};

}  // namespace tdl::model
