/*
 * Provides the generic ways to read a structure, built only on numberOfChildren() and child().
 * appendChildren() reads one level with the child counts, while enumerateItems() starts at the
 * null root and recurses through all levels.
 */
#include "displaylists/structures/ListStructureDisplayItem.h"

namespace tdl::displaylists {

namespace {

void enumerateBelow(ListStructureDisplayItem& structure, const std::shared_ptr<BaseListDisplayItem>& item,
                    const std::function<void(const std::shared_ptr<BaseListDisplayItem>&, bool&)>& visitor, bool& stop)
{
    if (item) {
        visitor(item, stop);
        if (stop)
            return;
    }
    const std::size_t count = structure.numberOfChildren(item.get());
    for (std::size_t index = 0; index < count; ++index) {
        auto childItem = structure.child(static_cast<std::ptrdiff_t>(index), item.get());
        // A null child must be skipped: passed on, it would stand for the root and start the walk
        // over.
        if (!childItem)
            continue;
        enumerateBelow(structure, childItem, visitor, stop);
        // The flag is shared by all levels, so each caller returns in turn and no further sibling
        // is visited.
        if (stop)
            return;
    }
}

}  // namespace

void ListStructureDisplayItem::appendChildren(const BaseListDisplayItem* item, std::vector<ChildEntry>& children)
{
    const std::size_t count = numberOfChildren(item);
    children.reserve(children.size() + count);
    for (std::size_t index = 0; index < count; ++index) {
        auto childItem = child(static_cast<std::ptrdiff_t>(index), item);
        // The count is taken before childItem is moved into the entry, since the move leaves it
        // null.
        const std::size_t childCount = childItem ? numberOfChildren(childItem.get()) : 0;
        children.push_back({std::move(childItem), childCount});
    }
}

void enumerateItems(ListStructureDisplayItem& structure,
                    const std::function<void(const std::shared_ptr<BaseListDisplayItem>& item, bool& stop)>& visitor)
{
    bool stop = false;
    enumerateBelow(structure, nullptr, visitor, stop);
}

}  // namespace tdl::displaylists
