#include "displaylists/proxies/DisplayItemsStore.h"

#include "displaylists/items/FileItemDisplayImpl.h"
#include "displaylists/items/GroupDisplayItem.h"
#include "displaylists/items/SameNamesFileItemDisplayImpl.h"
#include "displaylists/items/SameNamesGroupDisplayItem.h"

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
    return nullptr;
}

}  // namespace

std::shared_ptr<BaseListDisplayItem> DisplayItemsStore::displayItem(const DisplayRow& row,
                                                                    const DisplayListSnapshot& snapshot)
{
    Slot& slot = m_slots[row.id];
    if (slot.entry == row.entry) {
        if (auto living = slot.item.lock())
            return living;
    }
    auto made = makeRow(row, snapshot);
    slot = Slot{row.entry, made};
    // Drop the slots of released rows now and then, so the table follows the list.
    if (++m_madeSincePrune > m_slots.size()) {
        std::erase_if(m_slots, [](const auto& entry) { return entry.second.item.expired(); });
        m_madeSincePrune = 0;
    }
    return made;
}

std::size_t DisplayItemsStore::liveCount() const
{
    std::size_t live = 0;
    for (const auto& [id, slot] : m_slots)
        live += slot.item.expired() ? 0 : 1;
    return live;
}

}  // namespace tdl::displaylists
