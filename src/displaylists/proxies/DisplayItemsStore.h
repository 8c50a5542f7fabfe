#pragma once

#include "displaylists/proxies/DisplayListSnapshot.h"
#include "displaylists/items/BaseListDisplayItem.h"

#include <memory>
#include <unordered_map>

namespace tdl::displaylists {

// The row display items of one proxy, shared by every root node the proxy
// made, so one model item has one row object while a structure or a cell
// holds it. Made on the model queue with its proxy; used on the main thread only.
class DisplayItemsStore final {
public:
    // The row of `row`: the living one made for the same entry, else a new
    // one over the row's content (none for content of an unknown type).
    std::shared_ptr<BaseListDisplayItem> displayItem(const DisplayRow& row, const DisplayListSnapshot& snapshot);
    std::size_t liveCount() const;

private:
    struct Slot {
        std::uint64_t entry = 0;
        std::weak_ptr<BaseListDisplayItem> item;
    };
    std::unordered_map<Id, Slot, Id::Hash> m_slots;
    std::size_t m_madeSincePrune = 0;
};

}  // namespace tdl::displaylists
