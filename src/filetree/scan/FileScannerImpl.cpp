#include "filetree/scan/FileScannerImpl.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <mutex>

namespace tdl::filetree {

namespace {

// The queues of one scan, kept for every later one: the pool's queues have the
// same names in every scan, so a list of N scan folders starts its threads
// once, not once per folder. Asked from the driver's and the controller's
// queues.
WorkQueueFactory reusingQueues(WorkQueueFactory make)
{
    struct Kept {
        std::mutex mutex;
        std::map<std::string, std::shared_ptr<foundation::SerialExecutor>> queues;
    };
    if (!make)
        make = defaultWorkQueueFactory();
    return [make = std::move(make), kept = std::make_shared<Kept>()](const std::string& name) {
        std::lock_guard lock(kept->mutex);
        auto& queue = kept->queues[name];
        if (!queue)
            queue = make(name);
        return queue;
    };
}

}  // namespace

FileScannerImpl::FileScannerImpl(PrivateTag, FolderScannerEnvironment environment,
                                 ExcludeCheckerMaker makeExcludeChecker)
    : m_environment(std::move(environment)), m_makeExcludeChecker(std::move(makeExcludeChecker))
{
    if (!m_makeExcludeChecker)
        std::abort();  // the exclusion settings must be handed in
    m_environment.queueFactory = reusingQueues(std::move(m_environment.queueFactory));
}

std::shared_ptr<FileScannerImpl> FileScannerImpl::create(FolderScannerEnvironment environment,
                                                         ExcludeCheckerMaker makeExcludeChecker)
{
    return std::make_shared<FileScannerImpl>(PrivateTag{}, std::move(environment), std::move(makeExcludeChecker));
}

std::vector<std::string> FileScannerImpl::includedFoldersOfScan(
    const std::string& folderPath, const std::optional<std::vector<std::string>>& scanFolders)
{
    // Only a chosen folder inside this one can meet this scan: the others
    // stay out of its exclusion tree, or a list of N folders would cost N
    // entries in each of the N scans.
    std::vector<std::string> included{folderPath};
    if (scanFolders) {
        std::string prefix = folderPath;
        if (prefix.empty() || prefix.back() != '/')
            prefix += '/';
        for (const auto& chosen : *scanFolders)
            if (chosen.starts_with(prefix))
                included.push_back(chosen);
    }
    std::sort(included.begin(), included.end());
    included.erase(std::unique(included.begin(), included.end()), included.end());
    return included;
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
    m_excludeChecker->addIncludedFolderPaths(includedFoldersOfScan(folderPath, scanFolders));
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
