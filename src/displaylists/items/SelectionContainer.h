#pragma once

#include "displaylists/items/BaseListDisplayItem.h"

#include <memory>

namespace tdl::displaylists {

// A list content that remembers its selected row and the row next to it (the
// one the list selects instead when the selected row is no longer shown).
// Main thread.
class SelectionContainer {
public:
    virtual ~SelectionContainer() = default;
    virtual std::shared_ptr<BaseListDisplayItem> selectedItem() = 0;
    virtual void setSelectedItem(std::shared_ptr<BaseListDisplayItem> item) = 0;
    virtual std::shared_ptr<BaseListDisplayItem> selectedItemNeighbor() = 0;
    virtual void setSelectedItemNeighbor(std::shared_ptr<BaseListDisplayItem> item) = 0;
};

}  // namespace tdl::displaylists
