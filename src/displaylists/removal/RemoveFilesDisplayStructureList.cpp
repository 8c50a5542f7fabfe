/*
 * Arranges remove-list rows into the tree the sheet shows and answers child queries on it. The
 * constructor stores the top level once through build(), makeDisplayItems() and the virtual
 * arrange(); numberOfChildren() and child() then only read it, both resolving the parent through
 * childrenOf(), so they agree on what has children.
 */
#include "displaylists/removal/RemoveFilesDisplayStructureList.h"

#include "displaylists/removal/RemoveResultNodes.h"

namespace tdl::displaylists {

namespace {

// A null item stands for the root. The result points into the structure or the item itself, so it
// is valid only while that owner lives; null means the item is a leaf, which callers count as 0
// children.
const RemoveFilesDisplayStructureList::Items* childrenOf(const RemoveFilesDisplayStructureList& structure,
                                                         const BaseListDisplayItem* item)
{
    if (!item)
        return &structure.displayItems();
    if (const auto* folder = dynamic_cast<const FolderDisplayItem*>(item))
        return &folder->displayItems();
    if (const auto* group = dynamic_cast<const RemoveResultGroupItem*>(item))
        return &group->displayItems();
    return nullptr;
}

}  // namespace

RemoveFilesDisplayStructureList::RemoveFilesDisplayStructureList(const Rows& items, bool splitByResult)
{
    build(items, splitByResult);
}

std::size_t RemoveFilesDisplayStructureList::numberOfChildren(const BaseListDisplayItem* item)
{
    const auto* children = childrenOf(*this, item);
    return children ? children->size() : 0;
}

std::shared_ptr<BaseListDisplayItem> RemoveFilesDisplayStructureList::child(std::ptrdiff_t index,
                                                                            const BaseListDisplayItem* item)
{
    const auto* children = childrenOf(*this, item);
    return children ? elementAt(*children, index) : nullptr;
}

std::pair<RemoveFilesDisplayStructureList::Rows, RemoveFilesDisplayStructureList::Rows>
RemoveFilesDisplayStructureList::separateByResult(const Rows& items)
{
    Rows removed;
    Rows failed;
    for (const auto& item : items) {
        if (item->state().isRemoved())
            removed.push_back(item);
        else
            failed.push_back(item);
    }
    return {std::move(removed), std::move(failed)};
}

std::string RemoveFilesDisplayStructureList::parentFolderPath(std::string_view path)
{
    // Trailing slashes go first, or "/a/b/" would give "/a/b" instead of "/a". The size check
    // keeps a lone "/" from becoming empty.
    while (path.size() > 1 && path.back() == '/')
        path.remove_suffix(1);
    const auto slash = path.find_last_of('/');
    if (slash == std::string_view::npos)
        return {};
    auto parent = path.substr(0, slash);
    // Doubled separators leave a slash behind: "a//b" is cut to "a/" and then to "a".
    while (parent.size() > 1 && parent.back() == '/')
        parent.remove_suffix(1);
    // Empty here means the only slash was the leading one, as in "/a", so the parent is the root.
    return parent.empty() ? std::string("/") : std::string(parent);
}

RemoveFilesDisplayStructureList::Items RemoveFilesDisplayStructureList::arrange(const Rows& items)
{
    return Items(items.begin(), items.end());
}

RemoveFilesDisplayStructureList::Items RemoveFilesDisplayStructureList::makeDisplayItems(const Rows& items,
                                                                                         bool splitByResult)
{
    if (!splitByResult)
        return arrange(items);
    auto [removed, failed] = separateByResult(items);
    if (removed.empty() || failed.empty())
        return arrange(items);
    // Each part is arranged on its own, so a derived arrange() never sees rows of both results
    // together.
    return {std::make_shared<RemoveResultGroupItem>(false, arrange(failed)),
            std::make_shared<RemoveResultGroupItem>(true, arrange(removed))};
}

}  // namespace tdl::displaylists
