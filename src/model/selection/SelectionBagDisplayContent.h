#pragma once

#include <cstddef>
#include <cstdint>

namespace tdl::model {

// A bag's figures as its summary shows them; the bag's display content in the change center.
struct SelectionBagDisplayContent {
    std::int64_t selectedSize = 0;  // bytes
    std::int64_t maxSize = 0;       // bytes of every selectable item
    std::size_t selectedCount = 0;
    std::size_t selectedVisibleCount = 0;  // selected items that are selectable in the visible bag (or the bag)
    std::size_t totalVisibleCount = 0;     // selectable items of the visible bag (or the bag)
    bool isAllItemsWasRemoved = false;
    // Selectable items of the bag itself: "all selected" is decided by counts,
    // so empty files cannot make an unselected bag read as fully selected.
    std::size_t totalCount = 0;
    // Selected items among those: an item that is selected but no longer
    // selectable (removed from the list) does not make up for an unselected one.
    std::size_t selectedSelectableCount = 0;

    friend bool operator==(const SelectionBagDisplayContent&, const SelectionBagDisplayContent&) = default;
};

}  // namespace tdl::model
