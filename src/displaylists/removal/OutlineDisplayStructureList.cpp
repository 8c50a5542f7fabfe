/*
 * Arranges remove rows as a folder tree. Each row is filed under its parent folder's node, found
 * through a path dictionary or created with any missing ancestors; once all rows are filed, the
 * display lists are filled and the root's list becomes the top level.
 */
#include "displaylists/removal/OutlineDisplayStructureList.h"

namespace tdl::displaylists {

OutlineDisplayStructureList::OutlineDisplayStructureList(const Rows& items, bool splitByResult)
    : RemoveFilesDisplayStructureList(Deferred{})
{
    build(items, splitByResult);
}

RemoveFilesDisplayStructureList::Items OutlineDisplayStructureList::arrange(const Rows& items)
{
    // Nodes left from an earlier arrangement would otherwise receive this one's rows.
    m_outlineDictionary.clear();
    auto root = std::make_shared<OutlineItem>(std::string());
    for (const auto& item : items)
        addItem(item, root);
    // Must follow the last addItem, because the lists are copied from the children present now.
    root->buildDisplayItems();
    return root->displayItems();
}

void OutlineDisplayStructureList::addItem(const std::shared_ptr<RemoveItem>& item,
                                          const std::shared_ptr<OutlineItem>& root)
{
    outlineItemForPath(parentFolderPath(item->url()), root)->addFile(item);
}

std::shared_ptr<OutlineItem> OutlineDisplayStructureList::outlineItemForPath(const std::string& path,
                                                                             const std::shared_ptr<OutlineItem>& root)
{
    // "/" and the empty path are the root.
    if (path.size() <= 1)
        return root;
    if (const auto found = m_outlineDictionary.find(path); found != m_outlineDictionary.end())
        return found->second;
    // Walk up to the nearest folder that has its node (or the root), then make
    // the missing ones top down; a loop rather than recursion, for any depth.
    std::vector<std::string> missing{path};
    std::shared_ptr<OutlineItem> parent = root;
    for (;;) {
        auto up = parentFolderPath(missing.back());
        if (up.size() <= 1)
            break;
        if (const auto found = m_outlineDictionary.find(up); found != m_outlineDictionary.end()) {
            parent = found->second;
            break;
        }
        missing.push_back(std::move(up));
    }
    // The deepest folder was pushed first, so reverse order makes parents before children. For
    // /a/b/c with only /a known, missing holds /a/b/c, /a/b; /a/b is hung under /a, then /a/b/c
    // under it.
    for (auto folder = missing.rbegin(); folder != missing.rend(); ++folder) {
        auto node = std::make_shared<OutlineItem>(*folder);
        parent->addOutline(node);
        m_outlineDictionary.emplace(*folder, node);
        parent = std::move(node);
    }
    return parent;
}

}  // namespace tdl::displaylists
