#pragma once

#include "filetree/scan/FolderScanWorkerFilesCollectorDelegate.h"
#include "filetree/tree/FileSystemItem.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace tdl::filetree {

// The batch of found files of one scan worker. Touched by its core on the
// worker's queue while the scan runs, and by the controller queue only at the
// scan's completion, when no core is busy.
class FolderScanWorkerFilesCollector final : public std::enable_shared_from_this<FolderScanWorkerFilesCollector> {
public:
    // Made through create() so that the delegate can hold it; the delegate is
    // told onFilesCollectorCreated before create() returns.
    static std::shared_ptr<FolderScanWorkerFilesCollector> create(
        std::weak_ptr<FolderScanWorkerFilesCollectorDelegate> delegate);

    // A found file with more than one link: its identity and its node.
    struct LinkedFile {
        std::uint64_t device = 0;
        std::uint64_t inode = 0;
        FileSystemItemPtr item;
    };

    // Appends a found file; null is ignored.
    void addItem(FileSystemItemPtr item);
    // Remembers a found file that has other links (they may be in the tree
    // too), until the scanner takes them at its completion. Only such files
    // are remembered, so a tree without hard links costs nothing here.
    void addLinkedFile(std::uint64_t device, std::uint64_t inode, FileSystemItemPtr item);
    std::vector<LinkedFile> takeLinkedFiles()
    {
        std::vector<LinkedFile> taken;
        taken.swap(m_linkedFiles);
        return taken;
    }
    // Unforced: nothing while fewer than minCountForUpdate files wait. Forced,
    // or with that many: the waiting files go to the delegate as one batch,
    // also when there are none.
    void updateForced(bool forced);

    std::int64_t minCountForUpdate() const { return m_minCountForUpdate; }
    void setMinCountForUpdate(std::int64_t count) { m_minCountForUpdate = count; }
    const std::vector<FileSystemItemPtr>& content() const { return m_content; }

private:
    struct PrivateTag {};

public:
    FolderScanWorkerFilesCollector(PrivateTag, std::weak_ptr<FolderScanWorkerFilesCollectorDelegate> delegate);

private:
    std::int64_t m_minCountForUpdate = 300;
    std::weak_ptr<FolderScanWorkerFilesCollectorDelegate> m_delegate;
    std::vector<FileSystemItemPtr> m_content;
    std::vector<LinkedFile> m_linkedFiles;
};

}  // namespace tdl::filetree
