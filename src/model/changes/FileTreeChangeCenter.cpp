/*
 * Keeps a table from tree nodes to weakly held observers, and turns a removal into a change of the
 * tree followed by notifications. A removal goes through removeItem, directly or gathered by
 * performBatchRemoval, to removeItemsNow, which collects the affected nodes, detaches them and
 * only then tells the observers. The table is shared between threads under m_mutex; the batch flag
 * and list have no lock and belong to the model queue. Dead observers are dropped from two sides:
 * by their Registration, and by tellObservers when it meets one.
 */
#include "model/changes/FileTreeChangeCenter.h"

#include "filetree/tree/FolderSystemItem.h"
#include "foundation/PointerSet.h"

#include <algorithm>
#include <unordered_set>
#include <utility>
#include <vector>

namespace tdl::model {

using filetree::FileSystemItem;
using filetree::FileSystemItemPtr;

// Prunes instead of naming the observer: while an observer is being destroyed its weak references
// have already expired, so the prune finds its entry dead. An observer still alive when its
// Registration goes stays in the list.
void FileTreeChangeCenter::Registration::release()
{
    // A null node marks a Registration that is empty, moved from or already released, so a second
    // call does nothing.
    if (!m_item)
        return;
    // The node pointer serves only as a look-up key and is not dereferenced, since clear() may
    // already have let the node go.
    if (auto center = m_center.lock())
        center->pruneReleasedObservers(m_item);
    m_item = nullptr;
    m_center.reset();
}

FileTreeChangeCenter::Registration FileTreeChangeCenter::addObserver(
    const std::shared_ptr<FileTreeChangeObserver>& observer, const FileSystemItemPtr& item)
{
    if (!observer || !item)
        return {};
    {
        std::lock_guard lock(m_mutex);
        Entry& entry = m_observersByItem[item.get()];
        // A new entry starts with a null node. Filling it makes the raw pointer dependable as a
        // key: no other node can get this address while the entry holds the node.
        if (!entry.item)
            entry.item = item;
        entry.observers.add(observer);
    }
    return Registration(weak_from_this(), item.get());
}

void FileTreeChangeCenter::removeObserver(const FileTreeChangeObserver* observer, const FileSystemItem* item)
{
    std::lock_guard lock(m_mutex);
    auto it = m_observersByItem.find(item);
    if (it == m_observersByItem.end())
        return;
    it->second.observers.remove(observer);
    if (it->second.observers.count() == 0)
        m_observersByItem.erase(it);
}

void FileTreeChangeCenter::notifyTreeItemObservers(const FileSystemItem* item,
                                                   const std::function<void(FileTreeChangeObserver&)>& body)
{
    std::vector<std::weak_ptr<FileTreeChangeObserver>> scratch;
    tellObservers(item, body, scratch);
}

template <typename Body>
void FileTreeChangeCenter::tellObservers(const FileSystemItem* item, const Body& body,
                                         std::vector<std::weak_ptr<FileTreeChangeObserver>>& scratch)
{
    scratch.clear();
    {
        std::lock_guard lock(m_mutex);
        auto it = m_observersByItem.find(item);
        if (it == m_observersByItem.end())
            return;
        // An observer added while the bodies run is not in the copy and misses this round; one
        // taken out meanwhile is still told if it lives.
        it->second.observers.appendTo(scratch);
    }
    // Outside the lock: an observer may release itself (and so call back into
    // pruneReleasedObservers) while it is told. `scratch` is this call's copy.
    for (const auto& entry : scratch)
        if (auto observer = entry.lock())
            body(*observer);
    // Released observers are dropped, and the node's entry with the last of
    // them; while all live, there is nothing to drop.
    if (std::any_of(scratch.begin(), scratch.end(), [](const auto& entry) { return entry.expired(); }))
        pruneReleasedObservers(item);
}

void FileTreeChangeCenter::removeItem(const FileSystemItemPtr& item)
{
    if (!item)
        return;
    // Inside a batch the node is only noted, so it is still in the tree when this returns.
    if (m_batchRunning) {
        m_batchItems.push_back(item);
        return;
    }
    removeItemsNow({item});
}

void FileTreeChangeCenter::performBatchRemoval(const std::function<void()>& body)
{
    if (m_batchRunning) {
        body();
        return;
    }
    m_batchRunning = true;
    body();
    // Lowered before the gathered items are handled, so a removeItem made by an observer during
    // the notifications runs at once instead of waiting for a later batch.
    m_batchRunning = false;
    removeItemsNow(std::exchange(m_batchItems, {}));
}

void FileTreeChangeCenter::removeItemsNow(const std::vector<FileSystemItemPtr>& items)
{
    // Held for the whole call: the observers' reactions may release the last
    // other references to the nodes and their former parents.
    std::vector<filetree::FolderSystemItemPtr> parents;
    std::unordered_map<filetree::FolderSystemItem*, std::vector<const FileSystemItem*>> byParent;
    std::vector<FileSystemItemPtr> leaving;
    leaving.reserve(items.size());
    foundation::PointerSet seen(items.size());
    for (const FileSystemItemPtr& node : items) {
        if (!node || !seen.insert(node.get()))
            continue;
        // Descendants are listed while the folder is still whole, and ahead of the folder itself;
        // the notifications at the end follow this order.
        if (const filetree::FolderSystemItem* folder = node->asFolder()) {
            auto below = folder->childrenDeepArray();
            leaving.insert(leaving.end(), below.begin(), below.end());
        }
        leaving.push_back(node);
        if (filetree::FolderSystemItem* parent = node->parent()) {
            auto& children = byParent[parent];
            // An empty list means the folder is met for the first time, so `parents` holds each
            // folder once.
            if (children.empty())
                parents.emplace_back(parent);
            children.push_back(node.get());
        }
    }

    // Each folder loses its children in one pass; the ancestors are told
    // once each, nearest first, in the order the folders came.
    std::vector<filetree::FolderSystemItem*> ancestors;
    std::unordered_set<const filetree::FolderSystemItem*> told;
    // All folders are recalculated before the first observer is told. With one file leaving A and
    // one leaving B, both folders directly under the root R, the ancestors become A, R, B: R is
    // already in `told` when B's walk reaches it.
    for (const auto& parent : parents) {
        const auto& children = byParent[parent.get()];
        foundation::PointerSet nodes(children.size());
        for (const FileSystemItem* child : children)
            nodes.insert(child);
        parent->removeChildrenAndRecalc(nodes);
        for (filetree::FolderSystemItem* ancestor = parent.get(); ancestor != nullptr; ancestor = ancestor->parent())
            if (told.insert(ancestor).second)
                ancestors.push_back(ancestor);
    }
    for (filetree::FolderSystemItem* ancestor : ancestors)
        notifyTreeItemObservers(
            ancestor, [ancestor](FileTreeChangeObserver& observer) { observer.treeItemDescendantRemoved(*ancestor); });
    // One buffer serves all the nodes: clearing it keeps its capacity, so a large folder does not
    // cost an allocation per node.
    std::vector<std::weak_ptr<FileTreeChangeObserver>> scratch;
    for (const FileSystemItemPtr& gone : leaving) {
        FileSystemItem* goneNode = gone.get();
        tellObservers(
            goneNode, [goneNode](FileTreeChangeObserver& observer) { observer.treeItemRemoved(*goneNode); }, scratch);
    }
}

void FileTreeChangeCenter::pruneReleasedObservers(const FileSystemItem* item)
{
    // The node is freed outside the lock: freeing a subtree can take a while.
    FileSystemItemPtr released;
    {
        std::lock_guard lock(m_mutex);
        auto it = m_observersByItem.find(item);
        if (it == m_observersByItem.end())
            return;
        it->second.observers.prune();
        if (it->second.observers.count() != 0)
            return;
        // Moved out first, so the erase under the lock destroys an entry that no longer holds the
        // node.
        released = std::move(it->second.item);
        m_observersByItem.erase(it);
    }
}

void FileTreeChangeCenter::clear()
{
    // Takes the whole table, so the old nodes are freed after the lock is released. Registrations
    // still held find no entry later and do nothing.
    std::unordered_map<const FileSystemItem*, Entry> old;
    {
        std::lock_guard lock(m_mutex);
        old.swap(m_observersByItem);
    }
}

std::size_t FileTreeChangeCenter::observedItemCount() const
{
    std::lock_guard lock(m_mutex);
    return m_observersByItem.size();
}

}  // namespace tdl::model
