/*
 * Links folder items into a last-in, first-out stack through each item's own previous pointer, so
 * an item can sit in one stack at a time.
 */
#include "filetree/volumes/StackCollection.h"

namespace tdl::filetree {

StackItem_Folder::StackItem_Folder(FileSystemItemPtr folderItem, const FileReference* ref)
    : m_folderItem(std::move(folderItem))
{
    if (ref)
        m_fsref = *ref;
}

std::shared_ptr<StackItem_Folder> StackItem_Folder::prevItem() const
{
    std::lock_guard lock(m_lock);
    return m_prevItem;
}

void StackItem_Folder::setPrevItem(std::shared_ptr<StackItem_Folder> item)
{
    // Keeps the replaced link until the lock is released, so that a destructor it sets off does
    // not run under the mutex.
    std::shared_ptr<StackItem_Folder> old;
    {
        std::lock_guard lock(m_lock);
        old = std::exchange(m_prevItem, std::move(item));
    }
}

void StackCollection::pushItem(std::shared_ptr<StackItem_Folder> item)
{
    if (!item)
        return;
    item->setPrevItem(m_topItem);
    m_topItem = std::move(item);
    ++m_depth;
}

std::shared_ptr<StackItem_Folder> StackCollection::popItem()
{
    if (!m_topItem)
        return nullptr;
    std::shared_ptr<StackItem_Folder> taken = std::move(m_topItem);
    m_topItem = taken->prevItem();
    --m_depth;
    // Cut the link, or the popped item would keep the rest alive.
    taken->setPrevItem(nullptr);
    return taken;
}

void StackCollection::clearStack()
{
    while (popItem()) {}
}

}  // namespace tdl::filetree
