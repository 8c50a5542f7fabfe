#pragma once

// Drives one full scan: the chosen folders one after another through a
// FileScanner, every batch of found files to the duplicate searcher while the
// folders are read, then the duplicate search; the owner (the application
// model) hears every stage, the scan-progress model hears the progress.
//
//     auto driver = FullScanLogicModel::create(access, minSize, services, queue, clock);
//     driver->setModelListener(model);
//     driver->start(progress, uniquePaths, chosenPaths, searchDuplicates, description, checker);
//     ...
//     if (FullScanLogicModel::isScanning(driver->state())) driver->stop();
//
// Reports, in this order, on the driver's queue: scanDidStart, one
// scanDidCompleteFolder per scan path (no root for a path the scanner
// refused), scanDidFinishFolders, then either scanDidFindDuplicates and
// scanDidFinish(true) or scanDidFinish(false). An instance serves one scan;
// once it has left `none` it never returns there, and `finishScan` is final.
//
// Ownership: the driver owns its scanner and searcher; both hold the driver
// weakly as their listener. start() keeps the driver alive until it has
// reported its start (the owner adopts it only then); afterwards the owner's
// reference alone keeps it.
// Threads: start(), stop() and every callback hop onto `queue`, and all state
// but two fields is touched there only (see foundFiles). `state()` and the
// model listener may be read from any thread. The one-second minimum after the
// duplicate search is a sleep of the queue's thread (`clock->sleepFor`).

#include "filetree/access/FileSystemAccessController.h"
#include "filetree/scan/FileScanner.h"
#include "filetree/scan/FileScannerListener.h"
#include "filetree/scan/FileSystemItemAcceptabilityChecker.h"
#include "filetree/tree/FileSystemItem.h"
#include "foundation/Executor.h"
#include "model/progress/ItemsProcessStateData.h"
#include "model/progress/RawScanProgressInfo.h"
#include "model/scan/DuplicatesSearcher.h"
#include "model/scan/ScanDriverServicesFactory.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace tdl::model {

class FullScanLogicModel;

// The owner of a scan driver. Held weakly; every call comes on the driver's
// queue and should only hop to the receiver's own queue. The driver is handed
// over strongly so that the receiver can keep it as its current scan.
class FullScanLogicModelListener {
public:
    virtual ~FullScanLogicModelListener() = default;
    // The start was accepted; no folder has been requested yet.
    virtual void scanDidStart(const std::shared_ptr<FullScanLogicModel>& driver) = 0;
    // One scan path finished: its root (partial after a stop), or null when the
    // scanner refused the path.
    virtual void scanDidCompleteFolder(const std::shared_ptr<FullScanLogicModel>& driver,
                                       filetree::FileSystemItemPtr root) = 0;
    // No scan path is left, or a stop skipped the rest.
    virtual void scanDidFinishFolders(const std::shared_ptr<FullScanLogicModel>& driver) = 0;
    // The duplicate search's result (partial after a stop).
    virtual void scanDidFindDuplicates(const std::shared_ptr<FullScanLogicModel>& driver,
                                       std::shared_ptr<DuplicatesSearchResult> result) = 0;
    // The scan is over; true when the end came from the duplicate search.
    virtual void scanDidFinish(const std::shared_ptr<FullScanLogicModel>& driver, bool afterDuplicateSearch) = 0;
};

class FullScanLogicModel final : public filetree::FileScannerListener,
                                 public DuplicatesSearcherListener,
                                 public std::enable_shared_from_this<FullScanLogicModel> {
public:
    // The label of the queue the application makes for each driver.
    static constexpr const char* kQueueLabel = "com.brennix.tandrel.model.scan-logic";

    enum class State {
        none = 0,
        scanFolders = 1,
        searchDuplicates = 2,
        finishScan = 3,
    };
    static constexpr bool isScanning(State state)
    {
        return state == State::scanFolders || state == State::searchDuplicates;
    }

    // `accessController` is held for the driver's life and consulted by none of
    // its operations (may be null). `minDuplicateFileSize` is the smallest
    // logical size (bytes) of a duplicate candidate; `services` is asked once,
    // here, for the scanner and the searcher. `queue` is this driver's own
    // serial queue; `clock` gives the scan's start and elapsed time.
    static std::shared_ptr<FullScanLogicModel> create(
        std::shared_ptr<filetree::FileSystemAccessController> accessController, std::int64_t minDuplicateFileSize,
        ScanDriverServicesFactory& services, std::shared_ptr<foundation::SerialExecutor> queue,
        std::shared_ptr<foundation::Clock> clock);

    // Starts the scan of `paths` in order; returns at once. `userSelectedPaths`
    // goes to every scan request, `acceptabilityChecker` with every batch to
    // the searcher; `scanFolderDescription` is sent with the folder progress.
    // A second start is ignored.
    void start(std::weak_ptr<RawScanProgressListener> progressListener, std::vector<std::string> paths,
               std::optional<std::vector<std::string>> userSelectedPaths, bool searchDuplicates,
               std::optional<std::string> scanFolderDescription,
               std::shared_ptr<const filetree::FileSystemItemAcceptabilityChecker> acceptabilityChecker);
    // Asks the running scan to end; returns at once and reports nothing by
    // itself: the folder under way completes (the rest and the duplicate
    // search are skipped), or the search delivers its partial result.
    void stop();

    State state() const { return m_state.load(std::memory_order_acquire); }
    // The text given to start, once the start has run; on the driver's queue only.
    const std::optional<std::string>& scanFolderDescription() const { return m_scanFolderDescription; }

    std::shared_ptr<FullScanLogicModelListener> modelListener() const;
    void setModelListener(std::weak_ptr<FullScanLogicModelListener> listener);

    const std::shared_ptr<filetree::FileSystemAccessController>& accessController() const { return m_accessController; }

    // ---- FileScannerListener
    // On the scanner's threads, several at once.
    void foundFiles(const std::vector<filetree::FileSystemItemPtr>& files) override;
    void completedScanItem(filetree::FileScanner& scanner, filetree::VolumeSystemItemPtr root) override;

    // ---- DuplicatesSearcherListener (on the searcher's threads)
    void searcherDidUpdateProgress(DuplicatesSearcher& searcher, const ItemsProcessStateData& progress) override;
    void searcherDidCollectResult(DuplicatesSearcher& searcher,
                                  std::shared_ptr<DuplicatesSearchResult> result) override;
    void searcherDidFinish(DuplicatesSearcher& searcher, bool finished) override;

private:
    struct PrivateTag {};

public:
    FullScanLogicModel(PrivateTag, std::shared_ptr<filetree::FileSystemAccessController> accessController,
                       std::shared_ptr<filetree::FileScanner> fileScanner,
                       std::shared_ptr<DuplicatesSearcher> duplicatesSearcher,
                       std::shared_ptr<foundation::SerialExecutor> queue, std::shared_ptr<foundation::Clock> clock);

private:
    // Everything below runs on m_queue.
    void startOnQueue(std::weak_ptr<RawScanProgressListener> progressListener, std::vector<std::string> paths,
                      std::optional<std::vector<std::string>> userSelectedPaths, bool searchDuplicates,
                      std::optional<std::string> scanFolderDescription,
                      std::shared_ptr<const filetree::FileSystemItemAcceptabilityChecker> acceptabilityChecker);
    void stopOnQueue();
    void scanNext();
    void folderCompleted(const void* reporter, filetree::FileSystemItemPtr root);
    void reportScanningProgress();
    void searchProgressChanged(const void* reporter, const ItemsProcessStateData& progress);
    void searchResultCollected(const void* reporter, std::shared_ptr<DuplicatesSearchResult> result);
    void searchFinished(const void* reporter, bool finished);
    // True for a report of this driver's own searcher while its search runs.
    bool acceptsSearcherReport(const void* reporter) const;
    void setState(State state) { m_state.store(state, std::memory_order_release); }

    const std::shared_ptr<foundation::SerialExecutor> m_queue;
    const std::shared_ptr<foundation::Clock> m_clock;
    // Written on m_queue only.
    std::atomic<State> m_state{State::none};
    const std::shared_ptr<filetree::FileSystemAccessController> m_accessController;
    const std::shared_ptr<filetree::FileScanner> m_fileScanner;
    const std::shared_ptr<DuplicatesSearcher> m_duplicatesSearcher;
    mutable std::mutex m_modelListenerMutex;
    std::weak_ptr<FullScanLogicModelListener> m_modelListener;  // guarded by m_modelListenerMutex
    std::weak_ptr<RawScanProgressListener> m_scanProgressListener;
    foundation::TimePoint m_startScanDate;
    std::optional<std::string> m_scanningPath;  // the path under way; none between folders
    std::deque<std::string> m_scanPaths;        // not yet started, in the order given
    // These two are also read by foundFiles on the scanner's threads without a
    // lock: they are written in startOnQueue before the first scan request and
    // never change afterwards, so the request orders the writes before any batch.
    bool m_searchDuplicates = true;
    std::shared_ptr<const filetree::FileSystemItemAcceptabilityChecker> m_acceptabilityChecker;
    std::optional<std::string> m_scanFolderDescription;
    std::optional<std::vector<std::string>> m_userSelectedPaths;
    bool m_stopScanning = false;
};

}  // namespace tdl::model
