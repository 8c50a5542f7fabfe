/*
 * Holds the items of a one-level list and answers an outline's questions about them. The root,
 * passed as a null item, has all the items as children, and every other item has none;
 * numberOfChildren(), child() and appendChildren() have to agree on that.
 */
#pragma once

#include "displaylists/structures/ListStructureDisplayItem.h"

#include <memory>
#include <vector>

namespace tdl::displaylists {

// A flat list: the root's children are the items, in the given order; no
// item has children. Offers the auto-select action.
class LinearDisplayStructureList : public ListStructureDisplayItem {
public:
    explicit LinearDisplayStructureList(std::vector<std::shared_ptr<BaseListDisplayItem>> displayItems)
        : m_displayItems(std::move(displayItems))
    {}

    const std::vector<std::shared_ptr<BaseListDisplayItem>>& displayItems() const { return m_displayItems; }

    std::size_t numberOfChildren(const BaseListDisplayItem* item) override { return item ? 0 : m_displayItems.size(); }
    std::shared_ptr<BaseListDisplayItem> child(std::ptrdiff_t index, const BaseListDisplayItem* item) override
    {
        // An index outside the list gives null as well, through the bounds check in elementAt().
        return item ? nullptr : elementAt(m_displayItems, index);
    }
    void appendChildren(const BaseListDisplayItem* item, std::vector<ChildEntry>& children) override
    {
        if (item)
            return;
        // Counts what the vector already holds, because the rows are added behind existing
        // entries.
        children.reserve(children.size() + m_displayItems.size());
        // The 0 is the row's own child count, known here without asking numberOfChildren() for
        // each row.
        for (const auto& row : m_displayItems)
            children.push_back({row, 0});
    }
    bool isListSupportAutoSelectAction() const override { return true; }
    foundation::WeakObjects<ListStructureDisplayItemListener>& listeners() override { return m_listeners; }

private:
    foundation::WeakObjects<ListStructureDisplayItemListener> m_listeners;
    // Const, so the reference from displayItems() shows the same items for as long as the list
    // lives.
    const std::vector<std::shared_ptr<BaseListDisplayItem>> m_displayItems;
};

}  // namespace tdl::displaylists
