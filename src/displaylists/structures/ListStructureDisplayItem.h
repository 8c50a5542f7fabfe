#pragma once

#include "displaylists/items/BaseListDisplayItem.h"
#include "foundation/WeakObjects.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace tdl::displaylists {

class ListStructureDisplayItem;
class OutlineRows;

// One child as a bulk read answers it: the item (null where child() answers
// null) and the number of its own children.
struct ChildEntry {
    std::shared_ptr<BaseListDisplayItem> item;
    std::size_t childCount = 0;
};

// Told when a list's structure was replaced. Main thread.
class ListStructureDisplayItemListener {
public:
    virtual ~ListStructureDisplayItemListener() = default;
    virtual void listStructureChanged(ListStructureDisplayItem& structure) = 0;
};

// The shape of one list as an outline shows it: an invisible root with
// ordered children, each of which may have ordered children. A structure is a
// snapshot: filled whole by its constructor and never patched. Read on the
// main thread.
class ListStructureDisplayItem : public virtual BaseListDisplayItem {
public:
    // `item` null stands for the root.
    virtual std::size_t numberOfChildren(const BaseListDisplayItem* item) = 0;
    // Null when `index` is negative or not below the count, or `item` has no such child.
    virtual std::shared_ptr<BaseListDisplayItem> child(std::ptrdiff_t index, const BaseListDisplayItem* item) = 0;
    // Appends the children of `item` (null: the root) in order, each with its
    // own count, as numberOfChildren() and child() answer them one by one. A
    // structure answers it in one pass where that is cheaper than a question
    // per child; an outline reads every row this way.
    virtual void appendChildren(const BaseListDisplayItem* item, std::vector<ChildEntry>& children);
    // The rows an outline shows, when they were walked ahead with the
    // structure (off the main thread); none when the outline walks them.
    virtual std::shared_ptr<const OutlineRows> outlineRows() { return nullptr; }
    virtual bool isListSupportAutoSelectAction() const = 0;
    virtual foundation::WeakObjects<ListStructureDisplayItemListener>& listeners() = 0;
};

// The element of `items` at `index`, or null outside it.
inline std::shared_ptr<BaseListDisplayItem> elementAt(const std::vector<std::shared_ptr<BaseListDisplayItem>>& items,
                                                      std::ptrdiff_t index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= items.size())
        return nullptr;
    return items[static_cast<std::size_t>(index)];
}

// Visits every item of `structure` depth first, a parent before its children,
// the root itself never; the visitor may set `stop` to end the walk at once.
void enumerateItems(ListStructureDisplayItem& structure,
                    const std::function<void(const std::shared_ptr<BaseListDisplayItem>& item, bool& stop)>& visitor);

}  // namespace tdl::displaylists
