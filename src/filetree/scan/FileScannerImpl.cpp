#include "filetree/scan/FileScannerImpl.h"

#include <cstdlib>
#include <set>

namespace tdl::filetree {

FileScannerImpl::FileScannerImpl(PrivateTag, FolderScannerEnvironment environment,
                                 ExcludeCheckerMaker makeExcludeChecker)
    : m_environment(std::move(environment)), m_makeExcludeChecker(std::move(makeExcludeChecker))
{
    if (!m_makeExcludeChecker)
        std::abort();  // the exclusion settings must be handed in
}

std::shared_ptr<FileScannerImpl> FileScannerImpl::create(FolderScannerEnvironment environment,
                                                         ExcludeCheckerMaker makeExcludeChecker)
{
    return std::make_shared<FileScannerImpl>(PrivateTag{}, std::move(environment), std::move(makeExcludeChecker));
}

std::shared_ptr<FolderScanner> FileScannerImpl::scanner() const
{
    std::lock_guard lock(m_scannerMutex);
    return m_scanner;
}

void FileScannerImpl::scan(const std::string& folderPath, std::weak_ptr<FileScannerListener> listener,
                           const std::optional<std::vector<std::string>>& scanFolders)
{
    std::unique_lock lock(m_scannerMutex);
    if (m_scanner) {
        // One scan at a time: refused at once, the running one goes on.
        lock.unlock();
        if (auto refused = listener.lock())
            refused->completedScanItem(*this, nullptr);
        return;
    }
    {
        std::lock_guard listenerLock(m_listenerMutex);
        m_listener = std::move(listener);
    }
    m_excludeChecker = m_makeExcludeChecker();
    std::set<std::string> included{folderPath};
    if (scanFolders)
        included.insert(scanFolders->begin(), scanFolders->end());
    m_excludeChecker->addIncludedFolderPaths(std::vector<std::string>(included.begin(), included.end()));
    auto treeChecker = m_excludeChecker->buildTreeChecker();
    // Stored before the lock is released, so no callback of the new scanner
    // is compared with the previous value.
    m_scanner = FolderScanner::create(folderPath, std::move(treeChecker), weak_from_this(), m_environment);
}

void FileScannerImpl::cancel()
{
    if (auto current = scanner())
        current->cancel();
}

void FileScannerImpl::onScannerFoundFiles(FolderScanner& scanner, std::vector<FileSystemItemPtr> files)
{
    {
        std::lock_guard lock(m_scannerMutex);
        if (m_scanner.get() != &scanner)
            return;
    }
    std::shared_ptr<FileScannerListener> listener;
    {
        std::lock_guard listenerLock(m_listenerMutex);
        listener = m_listener.lock();
    }
    if (listener)
        listener->foundFiles(files);
}

void FileScannerImpl::onScannerCompletedScanItem(FolderScanner& scanner, VolumeSystemItemPtr root)
{
    std::shared_ptr<FolderScanner> finished;
    {
        std::lock_guard lock(m_scannerMutex);
        if (m_scanner.get() != &scanner)
            return;
        // Idle from here: the next scan is accepted and late batches of this
        // scanner are dropped. Released after the lock, not under it.
        finished = std::move(m_scanner);
    }
    std::shared_ptr<FileScannerListener> listener;
    {
        std::lock_guard listenerLock(m_listenerMutex);
        listener = m_listener.lock();
    }
    if (listener)
        listener->completedScanItem(*this, std::move(root));
}

}  // namespace tdl::filetree
