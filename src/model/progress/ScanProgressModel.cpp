/*
 * Turns reports from the scan driver, the group builders and the category models into one
 * throttled series of states for the listener. startScan builds a calculation item for each
 * enabled kind of work; later calls look an item up by type and start, update or finish it. The
 * items call back here, and those callbacks, like the two calls that end a scan, schedule a
 * delayed notification. When it fires, the total and text of that moment become a state that is
 * sent through the listener queue. One recursive lock guards the changing state.
 */
#include "model/progress/ScanProgressModel.h"

#include "model/progress/ItemsProcessNotifier.h"

#include <algorithm>
#include <chrono>
#include <utility>

namespace tdl::model {

namespace {

// Changes at 0, 30 and 90 ms share one notification at about 100 ms, which carries the values of
// that moment.
constexpr auto notificationDelay = std::chrono::milliseconds(100);

bool contains(const std::vector<DisplayElement>& categories, DisplayElement element)
{
    return std::find(categories.begin(), categories.end(), element) != categories.end();
}

}  // namespace

ScanProgressModel::ScanProgressModel(Queues queues, std::shared_ptr<foundation::Clock> clock)
    : m_queues(std::move(queues)), m_clock(std::move(clock))
{}

std::shared_ptr<ScanProgressModel> ScanProgressModel::create(Queues queues, std::shared_ptr<foundation::Clock> clock)
{
    // make_shared cannot reach the private constructor. Ownership by a shared_ptr is required,
    // since the callbacks rely on weak_from_this.
    return std::shared_ptr<ScanProgressModel>(new ScanProgressModel(std::move(queues), std::move(clock)));
}

std::shared_ptr<ScanProgressListener> ScanProgressModel::scanProgressListener() const
{
    std::lock_guard lock(m_lock);
    // Gives the caller a strong reference, so the listener cannot vanish during a call; null if
    // none was set or it is gone.
    return m_scanProgressListener.lock();
}

void ScanProgressModel::setScanProgressListener(std::weak_ptr<ScanProgressListener> listener)
{
    std::lock_guard lock(m_lock);
    m_scanProgressListener = std::move(listener);
}

// Gives the upper bound passed to an item when startComputation starts it. The steps whose
// progress reaches this class through raw reports or model listeners get none; downloads, for
// example, gets 1.0.
std::optional<double> ScanProgressModel::startingMaximum(ComputationType type)
{
    switch (type.kind()) {
    case ComputationType::Case::scanDirectories: return 1.0;
    case ComputationType::Case::calculation:
        switch (type.element()) {
        case DisplayElement::biggestFiles:
        case DisplayElement::downloads:
        case DisplayElement::installerPackages:
        case DisplayElement::duplicateFiles: return 1.0;
        case DisplayElement::screenshots:
        case DisplayElement::sameNameFiles:
        case DisplayElement::photosessions: return std::nullopt;
        }
        return std::nullopt;
    case ComputationType::Case::sameNames:
    case ComputationType::Case::searchingDuplicates:
    case ComputationType::Case::buildingDuplicates: return std::nullopt;
    }
    return std::nullopt;
}

void ScanProgressModel::startScan(std::vector<std::string> paths, const std::vector<DisplayElement>& categories)
{
    // Held for the whole rebuild, so that a notification cannot compute a total from a half-filled
    // map.
    std::lock_guard lock(m_lock);
    m_uniqueScanDirectoriesPaths = std::move(paths);
    m_uniqueScannedDirectoriesPaths.clear();
    m_computations.clear();
    m_scanningFinished = false;

    for (ComputationType type : ComputationType::allCases()) {
        switch (type.kind()) {
        case ComputationType::Case::scanDirectories: break;
        case ComputationType::Case::calculation:
            // Duplicates get no calculation item, because the searching and building steps below
            // stand for that category. With downloads and duplicateFiles enabled, the loop keeps
            // the folder step, the downloads calculation and those two steps.
            if (type.element() == DisplayElement::duplicateFiles || !contains(categories, type.element()))
                continue;
            break;
        case ComputationType::Case::sameNames:
            if (!contains(categories, DisplayElement::sameNameFiles))
                continue;
            break;
        case ComputationType::Case::searchingDuplicates:
        case ComputationType::Case::buildingDuplicates:
            if (!contains(categories, DisplayElement::duplicateFiles))
                continue;
            break;
        }
        auto item = CalculationItem::create(type, m_queues.itemQueue, m_queues.itemListenerQueue, m_clock);
        // The model owns its items, so they get only a weak reference back; a strong one would
        // form a cycle and keep both alive.
        item->setListener(weak_from_this());
        m_computations.emplace(type, std::move(item));
    }

    // Withdraws the end of an earlier stopped scan that may still be waiting on the listener
    // queue; callListener checks this flag before delivering it.
    m_needFinishScan = false;
    if (auto item = computation(ComputationType::scanDirectories())) {
        const double finished = static_cast<double>(m_uniqueScannedDirectoriesPaths.size());
        // The bound is the share reached once the next path completes: with 4 paths and none
        // scanned, (0 + 1) / 4 = 0.25.
        item->start((finished + 1.0) / static_cast<double>(m_uniqueScanDirectoriesPaths.size()));
    }
    m_scanningFolder = true;
}

// Progress is the number of calls divided by the number of scan paths. The strings are not
// compared, so each path should be reported once.
void ScanProgressModel::folderScanned(const std::string& path)
{
    std::lock_guard lock(m_lock);
    m_uniqueScannedDirectoriesPaths.push_back(path);
    auto item = computation(ComputationType::scanDirectories());
    if (!item)
        return;
    const std::size_t finishedCount = m_uniqueScannedDirectoriesPaths.size();
    const std::size_t totalCount = m_uniqueScanDirectoriesPaths.size();
    const double finished = static_cast<double>(finishedCount);
    const double total = static_cast<double>(totalCount);
    std::optional<double> maximum;
    // After the last path there is no next share to aim for, so no bound is passed. With 4 paths,
    // the second call gives 0.5 with bound 0.75, the fourth 1.0 without one.
    if (finishedCount != totalCount)
        maximum = (finished + 1.0) / total;
    item->update(finished / total, maximum);
}

void ScanProgressModel::foldersScanFinished()
{
    std::lock_guard lock(m_lock);
    m_scanningFolder = false;
    // From here the text falls back to the duplicate search, until a raw report selects another
    // state or startComputation names a current step.
    m_concurrentScanningState = ConcurrentScanningState::searchingDuplicates;
    finishComputation(ComputationType::scanDirectories());
}

void ScanProgressModel::startComputation(ComputationType type)
{
    std::lock_guard lock(m_lock);
    // Set even when the type has no item: the step's name is then shown although it adds nothing
    // to the total.
    m_currentComputationType = type;
    if (auto item = computation(type))
        item->start(startingMaximum(type));
}

void ScanProgressModel::finishComputation(ComputationType type)
{
    std::lock_guard lock(m_lock);
    // Cleared only if this step is still the current one. After starting A, then B, finishing A
    // leaves the text on B.
    if (m_currentComputationType == type)
        m_currentComputationType.reset();
    if (auto item = computation(type))
        item->finish();
}

void ScanProgressModel::updateComputation(ComputationType type, double progress, std::optional<double> maxProgress,
                                          std::shared_ptr<const ProgressDescriptor> descriptor)
{
    // The lock is taken here too: a late report of a category step may arrive
    // while startScan replaces the computations.
    std::lock_guard lock(m_lock);
    if (auto item = computation(type)) {
        // Both calls happen under the model's lock, so a notification sees the new counts and
        // their detail line together.
        item->update(progress, maxProgress);
        item->setProgressDescriptor(std::move(descriptor));
    }
}

void ScanProgressModel::scanningDidFinish()
{
    std::lock_guard lock(m_lock);
    // Raw reports only update these three steps and never finish them, so they are closed here.
    for (ComputationType type : {ComputationType::searchingDuplicates(), ComputationType::sameNames(),
                                 ComputationType::buildingDuplicates()}) {
        if (auto item = computation(type))
            item->finish();
    }
    // A category step that never ran (its operation was skipped) would keep the
    // total short of the end and the listener would never hear finished.
    for (ComputationType type : ComputationType::allCases()) {
        auto item = computation(type);
        if (item && !item->progress().isFinished())
            item->finish();
    }
    // Set after the items are finished: totalProgress needs both conditions to report the end. The
    // notification is scheduled directly, so it does not depend on an item reporting back.
    m_scanningFinished = true;
    scheduleNotification();
}

void ScanProgressModel::finishStoppedScan()
{
    std::lock_guard lock(m_lock);
    m_scanningFolder = false;
    // The items stay as they are; this flag alone makes notifyListener send finished instead of a
    // partial total.
    m_needFinishScan = true;
    scheduleNotification();
}

std::optional<double> ScanProgressModel::totalProgress() const
{
    std::lock_guard lock(m_lock);
    // all_of is true for an empty map, so without items m_scanningFinished alone decides between
    // the end and 0. With items, all may be finished while the scan still goes on; the total then
    // stays a number.
    const bool allFinished = std::all_of(m_computations.begin(), m_computations.end(),
                                         [](const auto& entry) { return entry.second->progress().isFinished(); });
    if (allFinished && m_scanningFinished)
        return std::nullopt;
    if (m_computations.empty())
        return 0.0;  // nothing to weigh yet
    // Walked in one fixed order so that, with every item finished, both sums
    // are the same number and the result is exactly 1.
    double weighted = 0.0;
    double weights = 0.0;
    // For example, weights 1 and 3 with progress 1.0 and 0.5 give (1 + 1.5) / 4 = 0.625. Types
    // without an item count in neither sum, so disabled categories do not hold the total back.
    for (ComputationType type : ComputationType::allCases()) {
        auto found = m_computations.find(type);
        if (found == m_computations.end())
            continue;
        const double weight = found->second->weight();
        weighted += weight * found->second->progress().value();
        weights += weight;
    }
    return std::min(weighted / weights, 1.0);
}

std::shared_ptr<CalculationItem> ScanProgressModel::computation(ComputationType type) const
{
    std::lock_guard lock(m_lock);
    auto found = m_computations.find(type);
    // The returned shared_ptr keeps the item alive even if startScan replaces the map right after
    // the lock is released.
    return found == m_computations.end() ? nullptr : found->second;
}

void ScanProgressModel::rawScanProgressDidChange(const RawScanProgressInfo& info)
{
    std::lock_guard lock(m_lock);
    // The steps may report in turn, and the latest report decides the fallback text. That state is
    // set even when the type has no item to update.
    auto report = [this](ComputationType type, const ItemsProcessStateData& data, ConcurrentScanningState state) {
        const double p = static_cast<double>(progressFraction(data.processedCount, data.totalCount));
        updateComputation(type, p, std::nullopt, std::make_shared<const ItemsProcessStateData>(data));
        m_concurrentScanningState = state;
    };
    const auto& value = info.value();
    if (const auto* searching = std::get_if<RawScanProgressInfo::SearchingDuplicates>(&value))
        report(ComputationType::searchingDuplicates(), searching->data, ConcurrentScanningState::searchingDuplicates);
    else if (const auto* sameNames = std::get_if<RawScanProgressInfo::BuildingSameNames>(&value))
        report(ComputationType::sameNames(), sameNames->data, ConcurrentScanningState::sameNames);
    else if (const auto* building = std::get_if<RawScanProgressInfo::BuildingDuplicates>(&value))
        report(ComputationType::buildingDuplicates(), building->data, ConcurrentScanningState::buildingDuplicates);
    // scanningFolder: the folder phase is measured by completed scan paths, not by batches.
}

void ScanProgressModel::photoSessionsModelDidUpdateProgress(double progress,
                                                            std::shared_ptr<const ProgressDescriptor> descriptor)
{
    // Leaves the concurrent state alone, unlike raw reports: the text for this step comes from
    // startComputation.
    updateComputation(ComputationType::calculation(DisplayElement::photosessions), progress, std::nullopt,
                      std::move(descriptor));
}

void ScanProgressModel::removeScreenshotsModelDidUpdateProgress(double progress,
                                                                std::shared_ptr<const ProgressDescriptor> descriptor)
{
    updateComputation(ComputationType::calculation(DisplayElement::screenshots), progress, std::nullopt,
                      std::move(descriptor));
}

void ScanProgressModel::calculationItemDidStart(CalculationItem&)
{
    // Which item called does not matter, because the notification recomputes everything. A late
    // call from an item of a replaced scan therefore only causes a notification with current
    // values.
    std::lock_guard lock(m_lock);
    scheduleNotification();
}

void ScanProgressModel::calculationItemDidUpdate(CalculationItem&)
{
    std::lock_guard lock(m_lock);
    scheduleNotification();
}

void ScanProgressModel::calculationItemDidFinish(CalculationItem&)
{
    std::lock_guard lock(m_lock);
    scheduleNotification();
}

void ScanProgressModel::scheduleNotification()
{
    std::lock_guard lock(m_lock);
    if (m_waitingToNotify)
        return;  // the pending notification will show the latest values
    m_waitingToNotify = true;
    // The weak capture keeps a pending notification from prolonging the model's life.
    m_queues.queue->asyncAfter(notificationDelay, [weak = weak_from_this()] {
        auto self = weak.lock();
        if (!self)
            return;
        std::lock_guard selfLock(self->m_lock);
        self->notifyListener();
        // Cleared under the same lock that covered the reading of the values. A change from
        // another thread waits for that lock, then finds the flag clear and schedules anew, so it
        // is not lost.
        self->m_waitingToNotify = false;
    });
}

void ScanProgressModel::notifyListener()
{
    std::lock_guard lock(m_lock);
    // No total means that every item and the scan itself are finished.
    const std::optional<double> total = totalProgress();
    if (!total) {
        callListener(ScanProgressState::finished(), false);
    } else if (m_needFinishScan) {
        callListener(ScanProgressState::finished(), true);
    } else {
        DisplayInfo info = currentDisplayInfo();
        callListener(ScanProgressState::inProgress(ScanProgressInfo{static_cast<float>(*total), std::move(info.text),
                                                                    std::move(info.description)}),
                     false);
    }
}

void ScanProgressModel::callListener(ScanProgressState state, bool thenForgetListener)
{
    // The listener is looked up when the call runs, outside the lock.
    m_queues.listenerQueue->async([weak = weak_from_this(), state = std::move(state), thenForgetListener] {
        auto self = weak.lock();
        if (!self)
            return;
        if (thenForgetListener) {
            // A new scan may have begun since the stopped one was wound down:
            // its listener must neither hear that end nor be forgotten.
            std::lock_guard lock(self->m_lock);
            if (!self->m_needFinishScan)
                return;
        }
        if (auto listener = self->scanProgressListener())
            listener->scanProgressDidChange(state);
        // Forgotten only after the call; clearing it earlier would make the lookup above return
        // null and the listener would miss the end.
        if (thenForgetListener)
            self->setScanProgressListener({});
    });
}

ScanProgressModel::DisplayInfo ScanProgressModel::currentDisplayInfo() const
{
    std::lock_guard lock(m_lock);
    std::optional<ComputationType> shown;
    // The folder phase comes first, then the explicitly started step, then the concurrent one.
    // While downloads is current, a duplicate search report moves the total but not the text.
    if (m_scanningFolder) {
        shown = ComputationType::scanDirectories();
    } else if (m_currentComputationType) {
        shown = m_currentComputationType;
    } else if (m_concurrentScanningState) {
        switch (*m_concurrentScanningState) {
        case ConcurrentScanningState::searchingDuplicates: shown = ComputationType::searchingDuplicates(); break;
        case ConcurrentScanningState::sameNames: shown = ComputationType::sameNames(); break;
        case ConcurrentScanningState::buildingDuplicates: shown = ComputationType::buildingDuplicates(); break;
        }
    }
    if (!shown)
        return DisplayInfo{"Scanning...", std::nullopt};
    auto item = computation(*shown);
    // A step without an item still shows its name, just without a detail line.
    return DisplayInfo{shown->userDisplayName(), item ? item->progressDescription() : std::nullopt};
}

}  // namespace tdl::model
