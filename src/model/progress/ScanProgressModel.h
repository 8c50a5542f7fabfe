#pragma once

// One progress figure and one line of text for a whole scan.
//
// Every kind of work in a scan is a computation with a fixed weight; the total
// is the weighted mean of the computations' progress. The application model
// drives it in this order:
//
//     auto progress = ScanProgressModel::create(queues, clock);
//     progress->setScanProgressListener(shell);
//     progress->startScan(paths, enabledCategories);      // on the driver's scanDidStart
//     progress->folderScanned(rootPath);                  // each completed scan path
//     progress->foldersScanFinished();
//     progress->startComputation(ComputationType::calculation(DisplayElement::downloads));
//     progress->finishComputation(ComputationType::calculation(DisplayElement::downloads));
//     progress->scanningDidFinish();                      // the listener then hears finished
//
// Meanwhile the duplicate search and the group builders report through
// RawScanProgressListener, the screenshots and photo-series steps through
// their listeners. The listener hears at most one state per 0.1 s, always on
// `listenerQueue`, never synchronously and never on the main queue.

#include "foundation/Executor.h"
#include "model/app/DisplayElement.h"
#include "model/app/PhotoSessionsModelListener.h"
#include "model/app/RemoveScreenshotsModelListener.h"
#include "model/progress/CalculationItem.h"
#include "model/progress/ComputationType.h"
#include "model/progress/ProgressDescriptor.h"
#include "model/progress/RawScanProgressInfo.h"
#include "model/progress/ScanProgressState.h"

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace tdl::model {

class ScanProgressModel final : public CalculationItemListener,
                                public RawScanProgressListener,
                                public PhotoSessionsModelListener,
                                public RemoveScreenshotsModelListener,
                                public std::enable_shared_from_this<ScanProgressModel> {
public:
    using ComputationType = model::ComputationType;
    using CalculationItem = model::CalculationItem;

    struct Queues {
        std::shared_ptr<foundation::Executor> queue;              // delayed notifications
        std::shared_ptr<foundation::Executor> listenerQueue;      // serial: every call of the listener
        std::shared_ptr<foundation::Executor> itemQueue;          // the items' approach ticks
        std::shared_ptr<foundation::Executor> itemListenerQueue;  // serial: the items' reports to this model
    };

    static std::shared_ptr<ScanProgressModel> create(Queues queues, std::shared_ptr<foundation::Clock> clock);

    std::shared_ptr<ScanProgressListener> scanProgressListener() const;
    void setScanProgressListener(std::weak_ptr<ScanProgressListener> listener);

    // Replaces the computations with those of `categories`; the folder phase begins.
    void startScan(std::vector<std::string> paths, const std::vector<DisplayElement>& categories);
    void folderScanned(const std::string& path);
    void foldersScanFinished();
    void startComputation(ComputationType type);
    void finishComputation(ComputationType type);
    // Nothing for a computation without an item.
    void updateComputation(ComputationType type, double progress, std::optional<double> maxProgress,
                           std::shared_ptr<const ProgressDescriptor> descriptor);
    // Every step is over: finishes what is still open and reports finished.
    void scanningDidFinish();
    // The scan was stopped: reports finished once, then forgets the listener.
    void finishStoppedScan();
    // Weighted mean 0 to 1; nothing once every item and the scan are finished.
    std::optional<double> totalProgress() const;

    // The item of a computation of the current scan, or null.
    std::shared_ptr<CalculationItem> computation(ComputationType type) const;

    void rawScanProgressDidChange(const RawScanProgressInfo& info) override;
    void photoSessionsModelDidUpdateProgress(double progress,
                                             std::shared_ptr<const ProgressDescriptor> descriptor) override;
    void removeScreenshotsModelDidUpdateProgress(double progress,
                                                 std::shared_ptr<const ProgressDescriptor> descriptor) override;
    void calculationItemDidStart(CalculationItem& item) override;
    void calculationItemDidUpdate(CalculationItem& item) override;
    void calculationItemDidFinish(CalculationItem& item) override;

private:
    enum class ConcurrentScanningState {
        searchingDuplicates,
        sameNames,
        buildingDuplicates
    };
    struct DisplayInfo {
        std::string text;
        std::optional<std::string> description;
    };

    ScanProgressModel(Queues queues, std::shared_ptr<foundation::Clock> clock);

    static std::optional<double> startingMaximum(ComputationType type);
    void scheduleNotification();
    void notifyListener();
    DisplayInfo currentDisplayInfo() const;
    void callListener(ScanProgressState state, bool thenForgetListener);

    std::weak_ptr<ScanProgressListener> m_scanProgressListener;
    // Recursive: locked operations call each other. May be held while an
    // item's lock is taken, never the reverse.
    mutable std::recursive_mutex m_lock;
    std::unordered_map<ComputationType, std::shared_ptr<CalculationItem>, ComputationType::Hash> m_computations;
    std::vector<std::string> m_uniqueScanDirectoriesPaths;
    std::vector<std::string> m_uniqueScannedDirectoriesPaths;
    std::optional<ComputationType> m_currentComputationType;
    bool m_scanningFolder = false;
    std::optional<ConcurrentScanningState> m_concurrentScanningState;
    bool m_scanningFinished = false;
    bool m_waitingToNotify = false;
    Queues m_queues;
    bool m_needFinishScan = false;
    std::shared_ptr<foundation::Clock> m_clock;
};

}  // namespace tdl::model
