/*
 * Gathers found files into a pending batch and hands it to a weakly held delegate once the batch
 * is large enough or a flush is forced. Linked files go to a second list that flushing leaves
 * alone. Nothing here locks, so calls on one collector must not overlap.
 */
#include "filetree/scan/FolderScanWorkerFilesCollector.h"

namespace tdl::filetree {

FolderScanWorkerFilesCollector::FolderScanWorkerFilesCollector(
    PrivateTag, std::weak_ptr<FolderScanWorkerFilesCollectorDelegate> delegate)
    : m_delegate(std::move(delegate))
{}

std::shared_ptr<FolderScanWorkerFilesCollector> FolderScanWorkerFilesCollector::create(
    std::weak_ptr<FolderScanWorkerFilesCollectorDelegate> delegate)
{
    auto collector = std::make_shared<FolderScanWorkerFilesCollector>(PrivateTag{}, delegate);
    if (auto strong = delegate.lock())
        strong->onFilesCollectorCreated(collector);
    return collector;
}

void FolderScanWorkerFilesCollector::addItem(FileSystemItemPtr item)
{
    if (item)
        m_content.push_back(std::move(item));
}

void FolderScanWorkerFilesCollector::addLinkedFile(std::uint64_t device, std::uint64_t inode, FileSystemItemPtr item)
{
    if (item)
        m_linkedFiles.push_back({device, inode, std::move(item)});
}

void FolderScanWorkerFilesCollector::updateForced(bool forced)
{
    // With the default minimum of 300, an unforced call keeps 299 files waiting and flushes 300.
    if (!forced && static_cast<std::int64_t>(m_content.size()) < m_minCountForUpdate)
        return;
    // Swapped out before the delegate runs, so files added during that call start a new batch; if
    // the delegate is gone, this batch is dropped.
    std::vector<FileSystemItemPtr> batch;
    batch.swap(m_content);
    // The next batch will be about as large; one allocation instead of a dozen.
    m_content.reserve(static_cast<std::size_t>(m_minCountForUpdate) + 64);
    if (auto delegate = m_delegate.lock())
        delegate->onFilesCollectorCollectFiles(*this, std::move(batch));
}

}  // namespace tdl::filetree
