/*
 * Finds or makes the row object for a model item, keeping only weak references so that a row lives
 * as long as somebody shows it. A lookup goes from displayItem to slotOf, and to makeRow when no
 * living row of the same entry is found. Slots are not freed one by one: rehash copies the living
 * ones into a new table.
 */
#include "displaylists/proxies/DisplayItemsStore.h"

#include "displaylists/items/FileItemDisplayImpl.h"
#include "displaylists/items/GroupDisplayItem.h"
#include "displaylists/items/SameNamesFileItemDisplayImpl.h"
#include "displaylists/items/SameNamesGroupDisplayItem.h"

#include <utility>

namespace tdl::displaylists {

namespace {

std::shared_ptr<BaseListDisplayItem> makeRow(const DisplayRow& row, const DisplayListSnapshot& snapshot)
{
    Tracker tracker(row.id, snapshot.proxyTracker.changeCenter());
    if (const auto* file = std::any_cast<model::FileItemDisplayContent>(&row.content))
        return FileItemDisplayImpl::create(tracker, *file);
    if (const auto* group = std::any_cast<categories::GroupItemDisplayContent>(&row.content))
        return GroupDisplayItem::create(tracker, *group);
    if (const auto* file = std::any_cast<categories::SameNamesFileItemDisplayContent>(&row.content))
        return SameNamesFileItemDisplayImpl::create(tracker, *file);
    if (const auto* group = std::any_cast<categories::SameNamesGroupItemDisplayContent>(&row.content))
        return SameNamesGroupDisplayItem::create(tracker, *group);
    // Content of another type, or none at all, gives no row; the store then keeps an expired slot
    // that the next rehash drops.
    return nullptr;
}

}  // namespace

std::size_t DisplayItemsStore::indexOf(std::int64_t id) const
{
    // The product is unsigned so that it wraps. The mask replaces a modulo and needs a non-empty
    // power-of-two table, which slotOf ensures first.
    return static_cast<std::size_t>(static_cast<std::uint64_t>(id) * 0x9E3779B97F4A7C15ull) & (m_slots.size() - 1);
}

void DisplayItemsStore::rehash(std::size_t count)
{
    std::size_t capacity = 16;
    // Keeps the table at most half full: 8 slots fit in 16, while 9 need 18 and so get 32. That
    // room also stops the slotOf calls below from rehashing again.
    while (capacity < count * 2)
        capacity *= 2;
    std::vector<Slot> old = std::exchange(m_slots, std::vector<Slot>(capacity));
    m_used = 0;
    for (Slot& slot : old) {
        if (!slot.used || slot.item.expired())
            continue;
        Slot& moved = slotOf(Id{slot.id});
        moved.entry = slot.entry;
        moved.item = std::move(slot.item);
    }
}

DisplayItemsStore::Slot& DisplayItemsStore::slotOf(Id id)
{
    if (m_slots.empty() || (m_used + 1) * 2 > m_slots.size())
        rehash(m_used + 1);
    const std::size_t mask = m_slots.size() - 1;
    // Ends because at least half the slots are unused. The reference returned is good only until
    // the next rehash.
    for (std::size_t i = indexOf(id.value);; i = (i + 1) & mask) {
        Slot& slot = m_slots[i];
        if (slot.used && slot.id == id.value)
            return slot;
        if (!slot.used) {
            slot.used = true;
            slot.id = id.value;
            ++m_used;
            return slot;
        }
    }
}

std::shared_ptr<BaseListDisplayItem> DisplayItemsStore::displayItem(const DisplayRow& row,
                                                                    const DisplayListSnapshot& snapshot)
{
    std::lock_guard lock(m_lock);
    Slot* slot = &slotOf(row.id);
    if (slot->entry == row.entry) {
        if (auto living = slot->item.lock())
            return living;
    }
    // A changed entry number means the item was added again, so its old row is replaced even if it
    // is still alive.
    auto made = makeRow(row, snapshot);
    slot->entry = row.entry;
    slot->item = made;
    // Drop the slots of released rows now and then, so the table follows the list.
    if (++m_madeSincePrune > m_used) {
        // This replaces the table, so slot must not be used afterwards. With 100 used slots and 10
        // living rows, the new table has 32.
        rehash(liveCountLocked());
        m_madeSincePrune = 0;
    }
    return made;
}

std::size_t DisplayItemsStore::liveCount() const
{
    std::lock_guard lock(m_lock);
    return liveCountLocked();
}

std::size_t DisplayItemsStore::liveCountLocked() const
{
    std::size_t live = 0;
    for (const Slot& slot : m_slots)
        live += slot.used && !slot.item.expired() ? 1 : 0;
    return live;
}

}  // namespace tdl::displaylists
