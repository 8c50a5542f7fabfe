#pragma once

// Connects the scanned tree with the model objects built on it.
//
// A model object that stands for a tree node (a file item, a same-name item,
// the totals calculator) registers as an observer of that node and keeps the
// returned Registration for as long as it lives:
//
//     m_treeRegistration = treeCenter->addObserver(self, node);
//
// When the remove run has deleted a file or folder from disk it calls
// removeItem(node): the node leaves its folder (totals recalculated up to the
// root), the observers of every ancestor hear treeItemDescendantRemoved
// (parent first, root last), then the observers of every node below it and of
// the node itself (last) hear treeItemRemoved.
//
// Memory: an entry holds its node strongly and lasts while it has an observer.
// When an observer goes, its Registration drops its dead entry, and the entry
// with it once no observer is left; clear() empties the center when a new scan
// starts, so rescans do not pile up old trees.
//
// Threads: registrations come from the model's category operations and its
// serial queue, removals from the model queue after a scan; a small lock keeps
// the table consistent when observers are released on another thread. The
// lock is never held while an observer runs, so observers may release
// themselves (and so their Registration) from inside a callback.

#include "filetree/tree/FileSystemItem.h"
#include "foundation/WeakObjects.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace tdl::model {

class FileTreeChangeObserver {
public:
    virtual ~FileTreeChangeObserver() = default;
    // A node below `item` has left the tree; the sizes of `item` are already recalculated.
    virtual void treeItemDescendantRemoved(filetree::FileSystemItem& item) = 0;
    // `item` itself has left the tree, or a folder above it did.
    virtual void treeItemRemoved(filetree::FileSystemItem& item) = 0;
};

class FileTreeChangeCenter final : public std::enable_shared_from_this<FileTreeChangeCenter> {
public:
    // Kept by an observer next to its node. Destroying it (which happens while
    // the observer itself is destroyed) drops the observer's entry.
    class Registration {
    public:
        Registration() = default;
        Registration(std::weak_ptr<FileTreeChangeCenter> center, const filetree::FileSystemItem* item)
            : m_center(std::move(center)), m_item(item)
        {}
        Registration(Registration&& other) noexcept
            : m_center(std::move(other.m_center)), m_item(std::exchange(other.m_item, nullptr))
        {}
        Registration& operator=(Registration&& other) noexcept
        {
            if (this != &other) {
                release();
                m_center = std::move(other.m_center);
                m_item = std::exchange(other.m_item, nullptr);
            }
            return *this;
        }
        Registration(const Registration&) = delete;
        Registration& operator=(const Registration&) = delete;
        ~Registration() { release(); }

    private:
        void release();

        std::weak_ptr<FileTreeChangeCenter> m_center;
        const filetree::FileSystemItem* m_item = nullptr;
    };

    FileTreeChangeCenter() = default;
    FileTreeChangeCenter(const FileTreeChangeCenter&) = delete;
    FileTreeChangeCenter& operator=(const FileTreeChangeCenter&) = delete;

    // Appends the observer (held weakly) to the node's list; no duplicate
    // check, an observer added twice is told twice. The center must be owned
    // by a std::shared_ptr.
    Registration addObserver(const std::shared_ptr<FileTreeChangeObserver>& observer,
                             const filetree::FileSystemItemPtr& item);
    // Takes the observer out of the node's list; the entry goes when its list is empty.
    void removeObserver(const FileTreeChangeObserver* observer, const filetree::FileSystemItem* item);
    // Calls `body` on each live observer of the node, in registration order.
    void notifyTreeItemObservers(const filetree::FileSystemItem* item,
                                 const std::function<void(FileTreeChangeObserver&)>& body);
    // Takes the node out of the tree and tells the observers (see the top).
    // A root is not detached from anything, but its observers and those of
    // its descendants are still told.
    void removeItem(const filetree::FileSystemItemPtr& item);
    // Runs `body`; the removeItem calls in it are gathered and done together
    // when it ends: each folder loses its gathered children in one pass, then
    // the observers hear as removeItem tells them (each ancestor once). A
    // batch inside a running one joins it. Model queue.
    void performBatchRemoval(const std::function<void()>& body);

    // Drops released observers of the node, and the node's entry when none is left.
    void pruneReleasedObservers(const filetree::FileSystemItem* item);
    // Forgets every entry (a new scan starts; the old tree is being let go).
    void clear();

    // Nodes that have an entry.
    std::size_t observedItemCount() const;

private:
    void removeItemsNow(const std::vector<filetree::FileSystemItemPtr>& items);
    // notifyTreeItemObservers with the caller's buffer for the observers' copy.
    template <typename Body>
    void tellObservers(const filetree::FileSystemItem* item, const Body& body,
                       std::vector<std::weak_ptr<FileTreeChangeObserver>>& scratch);

    struct Entry {
        filetree::FileSystemItemPtr item;  // keeps the node alive while it has observers
        foundation::WeakObjects<FileTreeChangeObserver> observers;
    };

    mutable std::mutex m_mutex;  // guards m_observersByItem
    std::unordered_map<const filetree::FileSystemItem*, Entry> m_observersByItem;
    // The running batch (model queue only).
    bool m_batchRunning = false;
    std::vector<filetree::FileSystemItemPtr> m_batchItems;
};

}  // namespace tdl::model
