/*
 * Runs one scan as a chain of tasks on the driver's serial queue, moving its state from none
 * through scanFolders, and searchDuplicates if that phase runs, to finishScan. The scanner and the
 * searcher call in on their own threads; those calls queue a task that captures the driver weakly,
 * so the state changes stay on one queue. In the folder phase, scanNext requests a path and
 * folderCompleted calls it again, until no path is left or a stop is noted. Completions and
 * searcher reports also carry their sender's address, which is compared with the driver's own
 * scanner or searcher before they count.
 */
#include "model/scan/FullScanLogicModel.h"

#include <chrono>
#include <utility>

namespace tdl::model {

namespace {

// The shortest scan that ran the duplicate search, start to end report.
constexpr foundation::Duration kMinimumScanWithDuplicateSearch = std::chrono::seconds(1);

}  // namespace

std::shared_ptr<FullScanLogicModel> FullScanLogicModel::create(
    std::shared_ptr<filetree::FileSystemAccessController> accessController, std::int64_t minDuplicateFileSize,
    ScanDriverServicesFactory& services, std::shared_ptr<foundation::SerialExecutor> queue,
    std::shared_ptr<foundation::Clock> clock)
{
    auto fileScanner = services.makeFileScanner();
    auto duplicatesSearcher = services.makeDuplicatesSearcher(minDuplicateFileSize);
    // PrivateTag is private, so outside code has to come through create. That guarantees a
    // shared_ptr owner, which shared_from_this and weak_from_this depend on.
    return std::make_shared<FullScanLogicModel>(PrivateTag{}, std::move(accessController), std::move(fileScanner),
                                                std::move(duplicatesSearcher), std::move(queue), std::move(clock));
}

// The start date is read through m_clock because the clock parameter has already been moved from;
// this relies on m_clock being declared before m_startScanDate. The clock must not be null.
// startOnQueue replaces the date when the scan really begins.
FullScanLogicModel::FullScanLogicModel(PrivateTag,
                                       std::shared_ptr<filetree::FileSystemAccessController> accessController,
                                       std::shared_ptr<filetree::FileScanner> fileScanner,
                                       std::shared_ptr<DuplicatesSearcher> duplicatesSearcher,
                                       std::shared_ptr<foundation::SerialExecutor> queue,
                                       std::shared_ptr<foundation::Clock> clock)
    : m_queue(std::move(queue)), m_clock(std::move(clock)), m_accessController(std::move(accessController)),
      m_fileScanner(std::move(fileScanner)), m_duplicatesSearcher(std::move(duplicatesSearcher)),
      m_startScanDate(m_clock->now())
{}

// Returns a strong reference, or null when no listener is set or it has gone. The mutex is
// released on return, so callers invoke the listener unlocked and it may call setModelListener
// without deadlock.
std::shared_ptr<FullScanLogicModelListener> FullScanLogicModel::modelListener() const
{
    std::lock_guard lock(m_modelListenerMutex);
    return m_modelListener.lock();
}

void FullScanLogicModel::setModelListener(std::weak_ptr<FullScanLogicModelListener> listener)
{
    std::lock_guard lock(m_modelListenerMutex);
    m_modelListener = std::move(listener);
}

// ---- start and stop

void FullScanLogicModel::start(std::weak_ptr<RawScanProgressListener> progressListener, std::vector<std::string> paths,
                               std::optional<std::vector<std::string>> userSelectedPaths, bool searchDuplicates,
                               std::optional<std::string> scanFolderDescription,
                               std::shared_ptr<const filetree::FileSystemItemAcceptabilityChecker> acceptabilityChecker)
{
    // Strong: until the owner has heard scanDidStart, this task may hold the
    // only reference.
    m_queue->async([self = shared_from_this(), progressListener = std::move(progressListener), paths = std::move(paths),
                    userSelectedPaths = std::move(userSelectedPaths), searchDuplicates,
                    scanFolderDescription = std::move(scanFolderDescription),
                    acceptabilityChecker = std::move(acceptabilityChecker)]() mutable {
        self->startOnQueue(std::move(progressListener), std::move(paths), std::move(userSelectedPaths),
                           searchDuplicates, std::move(scanFolderDescription), std::move(acceptabilityChecker));
    });
}

void FullScanLogicModel::startOnQueue(
    std::weak_ptr<RawScanProgressListener> progressListener, std::vector<std::string> paths,
    std::optional<std::vector<std::string>> userSelectedPaths, bool searchDuplicates,
    std::optional<std::string> scanFolderDescription,
    std::shared_ptr<const filetree::FileSystemItemAcceptabilityChecker> acceptabilityChecker)
{
    if (state() != State::none)
        return;
    // Set before scanDidStart, so an owner that reads state() in that callback already sees a
    // running scan.
    setState(State::scanFolders);
    // Elapsed times, including the one-second minimum, count from here and not from the driver's
    // construction.
    m_startScanDate = m_clock->now();
    m_scanFolderDescription = std::move(scanFolderDescription);
    if (auto listener = modelListener())
        listener->scanDidStart(shared_from_this());

    // A stop() made inside scanDidStart is only queued behind this task, so this reset cannot wipe
    // it out.
    m_stopScanning = false;
    m_scanProgressListener = std::move(progressListener);
    m_searchDuplicates = searchDuplicates;
    m_scanPaths.assign(std::make_move_iterator(paths.begin()), std::make_move_iterator(paths.end()));
    m_userSelectedPaths = std::move(userSelectedPaths);
    m_acceptabilityChecker = std::move(acceptabilityChecker);
    // With an empty path list this goes straight on to scanDidFinishFolders and the phase after
    // it.
    scanNext();
}

void FullScanLogicModel::stop()
{
    m_queue->async([weak = weak_from_this()] {
        if (auto self = weak.lock())
            self->stopOnQueue();
    });
}

void FullScanLogicModel::stopOnQueue()
{
    // A stop that runs before the start or after the end finds no scanning state and is dropped;
    // it is not remembered for later.
    const State current = state();
    if (!isScanning(current))
        return;
    // Noted before the cancel, so the next scanNext requests no further folder. With three paths
    // and a stop during the first, that folder still reports, the other two are skipped, and the
    // scan ends with scanDidFinish(false) even if a duplicate search was requested.
    m_stopScanning = true;
    if (current == State::searchDuplicates) {
        m_duplicatesSearcher->cancel();
    } else {
        m_fileScanner->cancel();
    }
}

// ---- the folder phase

void FullScanLogicModel::scanNext()
{
    // Keeps one path under way at a time; folderCompleted clears it.
    if (m_scanningPath)
        return;

    if (!m_stopScanning && !m_scanPaths.empty()) {
        m_scanningPath = std::move(m_scanPaths.front());
        m_scanPaths.pop_front();
        // A refused request reports its completion from inside this call; the
        // report is queued like every other, so this step returns first.
        m_fileScanner->scan(*m_scanningPath, weak_from_this(), m_userSelectedPaths);
        return;
    }

    auto self = shared_from_this();
    if (auto listener = modelListener())
        listener->scanDidFinishFolders(self);

    if (m_searchDuplicates && !m_stopScanning) {
        // Searcher reports count only in this state, so it is entered before the search is
        // started.
        setState(State::searchDuplicates);
        m_duplicatesSearcher->start(weak_from_this());
        return;
    }
    setState(State::finishScan);
    if (auto listener = modelListener())
        listener->scanDidFinish(self, false);
}

void FullScanLogicModel::foundFiles(const std::vector<filetree::FileSystemItemPtr>& files)
{
    // On the scanner's thread: the searcher files the batch on its own queue.
    if (m_searchDuplicates)
        m_duplicatesSearcher->addItems(files, m_acceptabilityChecker);
    // Each batch queues one progress report, whether or not duplicates are searched. The report
    // carries elapsed time and the description, not the files.
    m_queue->async([weak = weak_from_this()] {
        if (auto self = weak.lock())
            self->reportScanningProgress();
    });
}

void FullScanLogicModel::reportScanningProgress()
{
    auto listener = m_scanProgressListener.lock();
    if (!listener)
        return;
    // Fractional seconds: 1500 ms after the start is reported as 1.5.
    const double seconds = std::chrono::duration<double>(m_clock->now() - m_startScanDate).count();
    listener->rawScanProgressDidChange(
        RawScanProgressInfo::scanningFolder(ScanningStateData{seconds, m_scanFolderDescription.value_or("")}));
}

void FullScanLogicModel::completedScanItem(filetree::FileScanner& scanner, filetree::VolumeSystemItemPtr root)
{
    // The reporter is kept for an identity test only, never dereferenced.
    const void* reporter = &scanner;
    m_queue->async([weak = weak_from_this(), reporter, root = filetree::FileSystemItemPtr(std::move(root))] {
        if (auto self = weak.lock())
            self->folderCompleted(reporter, root);
    });
}

void FullScanLogicModel::folderCompleted(const void* reporter, filetree::FileSystemItemPtr root)
{
    if (reporter != m_fileScanner.get())
        return;
    if (auto listener = modelListener())
        listener->scanDidCompleteFolder(shared_from_this(), std::move(root));
    // Must come before scanNext, which returns at once while a path is set; otherwise the scan
    // would stall after its first folder.
    m_scanningPath.reset();
    scanNext();
}

// ---- the duplicate search

void FullScanLogicModel::searcherDidUpdateProgress(DuplicatesSearcher& searcher, const ItemsProcessStateData& progress)
{
    const void* reporter = &searcher;
    // The progress is copied into the task, which runs after the caller's reference may have
    // ended.
    m_queue->async([weak = weak_from_this(), reporter, progress] {
        if (auto self = weak.lock())
            self->searchProgressChanged(reporter, progress);
    });
}

void FullScanLogicModel::searcherDidCollectResult(DuplicatesSearcher& searcher,
                                                  std::shared_ptr<DuplicatesSearchResult> result)
{
    const void* reporter = &searcher;
    m_queue->async([weak = weak_from_this(), reporter, result = std::move(result)] {
        if (auto self = weak.lock())
            self->searchResultCollected(reporter, result);
    });
}

void FullScanLogicModel::searcherDidFinish(DuplicatesSearcher& searcher, bool finished)
{
    const void* reporter = &searcher;
    m_queue->async([weak = weak_from_this(), reporter, finished] {
        if (auto self = weak.lock())
            self->searchFinished(reporter, finished);
    });
}

bool FullScanLogicModel::acceptsSearcherReport(const void* reporter) const
{
    // After the end report a searcher may still speak: a stop that crossed its
    // own end makes it report its result and its end a second time. The scan
    // has ended once; those late reports are dropped.
    return reporter == m_duplicatesSearcher.get() && state() == State::searchDuplicates;
}

void FullScanLogicModel::searchProgressChanged(const void* reporter, const ItemsProcessStateData& progress)
{
    if (!acceptsSearcherReport(reporter))
        return;
    if (auto listener = m_scanProgressListener.lock()) {
        listener->rawScanProgressDidChange(RawScanProgressInfo::searchingDuplicates(progress));
    }
}

void FullScanLogicModel::searchResultCollected(const void* reporter, std::shared_ptr<DuplicatesSearchResult> result)
{
    // A result leaves the state unchanged, so it must arrive before the end report; after that it
    // is dropped.
    if (!acceptsSearcherReport(reporter))
        return;
    if (auto listener = modelListener())
        listener->scanDidFindDuplicates(shared_from_this(), std::move(result));
}

void FullScanLogicModel::searchFinished(const void* reporter, bool finished)
{
    // An unfinished report means a refused second start, so the running search goes on and the
    // state stays.
    if (!finished || !acceptsSearcherReport(reporter))
        return;
    // The rest of the minimum is slept on this queue: reports arriving
    // meanwhile wait behind it. No sleep when the clock shows no progress.
    const foundation::Duration elapsed = m_clock->now() - m_startScanDate;
    // Elapsed covers the whole scan, folders included: an end 300 ms after the start sleeps 700
    // ms, one after 1 s or more not at all.
    if (elapsed > foundation::Duration::zero() && elapsed < kMinimumScanWithDuplicateSearch) {
        m_clock->sleepFor(kMinimumScanWithDuplicateSearch - elapsed);
    }
    // Changed only after the sleep, so state() still reads as scanning during the wait. A stop
    // queued meanwhile runs afterwards and does nothing.
    setState(State::finishScan);
    if (auto listener = modelListener())
        listener->scanDidFinish(shared_from_this(), true);
}

}  // namespace tdl::model
