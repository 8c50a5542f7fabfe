#pragma once

#include "displaylists/items/BaseListDisplayItem.h"
#include "displaylists/proxies/DisplayListSnapshot.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace tdl::displaylists {

// The row display items of one proxy, shared by every root node the proxy
// made, so one model item has one row object while a structure or a cell
// holds it. Made on the model queue with its proxy; the structures are built
// from it there and on the main thread: every call takes its lock.
class DisplayItemsStore final {
public:
    // The row of `row`: the living one made for the same entry, else a new
    // one over the row's content (none for content of an unknown type).
    std::shared_ptr<BaseListDisplayItem> displayItem(const DisplayRow& row, const DisplayListSnapshot& snapshot);
    std::size_t liveCount() const;

private:
    std::size_t liveCountLocked() const;
    // Open addressing over a power-of-two table: a build looks up every row,
    // and a node-based map's scattered nodes cost a cache miss each.
    struct Slot {
        bool used = false;
        std::int64_t id = 0;
        std::uint64_t entry = 0;
        std::weak_ptr<BaseListDisplayItem> item;
    };
    Slot& slotOf(Id id);
    std::size_t indexOf(std::int64_t id) const;
    // Remakes the table for at least `count` slots, leaving out released rows.
    void rehash(std::size_t count);

    mutable std::mutex m_lock;  // guards everything below
    std::vector<Slot> m_slots;
    std::size_t m_used = 0;
    std::size_t m_madeSincePrune = 0;
};

}  // namespace tdl::displaylists
