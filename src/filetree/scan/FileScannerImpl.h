#pragma once

#include "filetree/exclusion/ExcludeChecker.h"
#include "filetree/scan/FileScanner.h"
#include "filetree/scan/FolderScanner.h"
#include "filetree/scan/FolderScannerListener.h"

#include <functional>
#include <memory>
#include <mutex>

namespace tdl::filetree {

// FileScanner over FolderScanner: one scan at a time; callbacks of a folder
// scanner that is no longer the current one are dropped.
//
// Threads: scan() and cancel() come on the scan driver's queue, batches on the
// folder scanner's worker and controller queues, the completion on the main
// queue; the current scanner is guarded by one mutex, and no listener is
// called with it held.
class FileScannerImpl final : public FileScanner,
                              public FolderScannerListener,
                              public std::enable_shared_from_this<FileScannerImpl> {
public:
    using ExcludeCheckerMaker = std::function<std::shared_ptr<ExcludeChecker>()>;

    // `makeExcludeChecker` gives the exclusion settings of one scan (for the
    // application: the defaults and system exclusions of the user's folders,
    // ExcludeChecker::create(true, ExcludeCheckerEnvironment::forUser(...))).
    static std::shared_ptr<FileScannerImpl> create(FolderScannerEnvironment environment,
                                                   ExcludeCheckerMaker makeExcludeChecker);

    void scan(const std::string& folderPath, std::weak_ptr<FileScannerListener> listener,
              const std::optional<std::vector<std::string>>& scanFolders) override;
    void cancel() override;

    void onScannerFoundFiles(FolderScanner& scanner, std::vector<FileSystemItemPtr> files) override;
    void onScannerCompletedScanItem(FolderScanner& scanner, VolumeSystemItemPtr root) override;

    // The folders whose exclusion a scan of `folderPath` lifts: that folder
    // and the chosen ones inside it (sorted, each once).
    static std::vector<std::string> includedFoldersOfScan(const std::string& folderPath,
                                                          const std::optional<std::vector<std::string>>& scanFolders);

    // The current folder scanner; null when idle.
    std::shared_ptr<FolderScanner> scanner() const;
    // The exclusion settings of the current (or last) scan; the exclusion
    // tree's extension test holds them only weakly, so they are kept here.
    const std::shared_ptr<ExcludeChecker>& excludeChecker() const { return m_excludeChecker; }

private:
    struct PrivateTag {};

public:
    FileScannerImpl(PrivateTag, FolderScannerEnvironment environment, ExcludeCheckerMaker makeExcludeChecker);

private:
    FolderScannerEnvironment m_environment;
    ExcludeCheckerMaker m_makeExcludeChecker;
    mutable std::mutex m_scannerMutex;
    std::shared_ptr<FolderScanner> m_scanner;  // guarded by m_scannerMutex
    // Written by scan() only; loaded at each callback.
    std::weak_ptr<FileScannerListener> m_listener;
    mutable std::mutex m_listenerMutex;
    // Written by scan() only, on the driver's queue.
    std::shared_ptr<ExcludeChecker> m_excludeChecker;
};

}  // namespace tdl::filetree
