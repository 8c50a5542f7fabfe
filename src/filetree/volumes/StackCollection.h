#pragma once

// A linked stack of folders to visit, from an earlier scanner; unused by the
// application. Items may be shared between threads: prevItem is guarded.

#include "filetree/tree/FileSystemItem.h"

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>

namespace tdl::filetree {

// An opaque platform file reference stored by value (80 bytes).
using FileReference = std::array<std::uint8_t, 80>;

class StackItem_Folder {
public:
    StackItem_Folder(FileSystemItemPtr folderItem, const FileReference* ref);

    const FileSystemItemPtr& folderItem() const { return m_folderItem; }
    const FileReference* fsref() const { return &m_fsref; }
    std::shared_ptr<StackItem_Folder> prevItem() const;
    void setPrevItem(std::shared_ptr<StackItem_Folder> item);

private:
    const FileSystemItemPtr m_folderItem;
    FileReference m_fsref{};
    mutable std::mutex m_lock;
    std::shared_ptr<StackItem_Folder> m_prevItem;
};

class StackCollection {
public:
    StackCollection() = default;
    // Pops every item, so a long stack is never destroyed link by link recursively.
    ~StackCollection() { clearStack(); }
    StackCollection(const StackCollection&) = delete;
    StackCollection& operator=(const StackCollection&) = delete;

    void pushItem(std::shared_ptr<StackItem_Folder> item);
    std::shared_ptr<StackItem_Folder> popItem();
    void clearStack();
    std::uint64_t nDepth() const { return m_depth; }
    const std::shared_ptr<StackItem_Folder>& topItem() const { return m_topItem; }

private:
    std::uint64_t m_depth = 0;
    std::shared_ptr<StackItem_Folder> m_topItem;
};

}  // namespace tdl::filetree
