/*
 * Fetches one file's folder choice and finds the tree node whose name is ranked at a given level.
 */
#include "autoselection/names/AutoSelectItem.h"

#include "autoselection/engine/AutoSelectManager.h"
#include "filetree/tree/FolderSystemItem.h"

namespace tdl::autoselection {

AutoSelectItem::AutoSelectItem(AutoselectableItemPtr item, const AutoSelectManager* manager) : m_item(std::move(item))
{
    if (manager)
        m_choice = manager->getChoiceUsingUserAutoSelectPathsForPath(m_item->getFileItemPath());
}

const filetree::FileSystemItem* AutoSelectItem::getComponentWithIndex(std::int64_t index) const
{
    if (index < 1)
        return nullptr;
    const filetree::FileSystemItem* node = m_item->getFileSystemItem().get();
    // Index 3 takes two steps, from file to parent to grandparent; running past the root ends the
    // loop with null.
    for (std::int64_t level = 1; node && level < index; ++level)
        node = node->parent();
    return node;
}

}  // namespace tdl::autoselection
