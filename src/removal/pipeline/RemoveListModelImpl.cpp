/*
 * Removes a list of items through several worker operations and reports progress on the
 * notification queue. start() fills a shared stack; each worker pops an item, removes it, turns a
 * failure into a readable error and saves the result. Results gather under
 * m_statisticTrackingQueueLock until flushResults() counts them and posts them as one batch, in
 * which items learn their results before listeners get the new figures. A final operation that
 * depends on every worker releases the refresh hold, flushes what is left and then posts the
 * completed state.
 */
#include "removal/pipeline/RemoveListModelImpl.h"

#include "model/app/AppErrors.h"
#include "removal/errors/ErrorAlertConfigurator.h"
#include "removal/errors/RemoveErrorInfo.h"
#include "removal/pipeline/ScannedEntryOfItem.h"

#include <cerrno>
#include <chrono>
#include <system_error>

namespace tdl::removal {

namespace {

// The interval is looked at only when an item finishes, so one long removal can delay a hand-over
// well beyond it.
constexpr auto kHandOverInterval = std::chrono::milliseconds(500);
constexpr int kWorkerCount = 4;

// A failure of the system, as the system words it.
model::AppError systemError(int error)
{
    model::AppError out;
    out.domain = "posix";
    out.code = error;
    out.userInfo.emplace(model::AppError::localizedDescriptionKey, std::generic_category().message(error));
    return out;
}

// Ends the hold on display-list refreshes exactly once: when the final
// operation runs, or when it is destroyed without having run.
class RefreshesHoldToken {
public:
    explicit RefreshesHoldToken(std::shared_ptr<DisplayRefreshesHold> hold) : m_hold(std::move(hold))
    {
        if (m_hold)
            m_hold->holdRefreshes();
    }
    ~RefreshesHoldToken() { release(); }
    RefreshesHoldToken(const RefreshesHoldToken&) = delete;
    RefreshesHoldToken& operator=(const RefreshesHoldToken&) = delete;

    void release()
    {
        // The exchange lets one caller through, so an explicit release() followed by the
        // destructor still releases the hold once.
        if (m_hold && !m_released.exchange(true))
            m_hold->releaseRefreshes();
    }

private:
    std::shared_ptr<DisplayRefreshesHold> m_hold;
    std::atomic<bool> m_released{false};
};

}  // namespace

std::shared_ptr<RemoveListModelImpl> RemoveListModelImpl::create(
    std::vector<std::shared_ptr<RemoveListModelItem>> itemsToRemove, RemoveListModelEnvironment environment,
    RemoveMode removeMode, std::vector<std::shared_ptr<RemoveListModelItem>> removedPermanently)
{
    // The run has to be owned by a shared pointer from the outset, because start() and
    // flushResults() obtain pointers to it from itself.
    return std::shared_ptr<RemoveListModelImpl>(new RemoveListModelImpl(
        std::move(itemsToRemove), std::move(environment), removeMode, std::move(removedPermanently)));
}

// The item count and the first update date are read from members already set, not from the
// parameters, which have been moved from. The members they read must therefore be declared first,
// and the environment must have a clock.
RemoveListModelImpl::RemoveListModelImpl(std::vector<std::shared_ptr<RemoveListModelItem>> itemsToRemove,
                                         RemoveListModelEnvironment environment, RemoveMode removeMode,
                                         std::vector<std::shared_ptr<RemoveListModelItem>> removedPermanently)
    : m_itemsToRemove(std::move(itemsToRemove)), m_totalItemsCount(static_cast<int>(m_itemsToRemove.size())),
      m_environment(std::move(environment)), m_removeMode(removeMode), m_lastUpdateDate(m_environment.clock->now())
{
    // Only items of this run count; the list holds them, so the addresses stay valid.
    for (const auto& item : removedPermanently)
        for (const auto& listed : m_itemsToRemove)
            if (listed == item)
                m_removedPermanently.insert(item.get());
}

RemoveMode RemoveListModelImpl::modeOf(const RemoveListModelItem& item) const
{
    // The set matters only in a Trash run; a permanent run removes each item for good whether or
    // not it is listed.
    if (m_removeMode == RemoveMode::toTrash && m_removedPermanently.count(&item))
        return RemoveMode::permanently;
    return m_removeMode;
}

bool RemoveListModelImpl::start()
{
    // The atomic exchange makes a second call return before it takes another hold or queues more
    // work, even if two calls come at once.
    if (m_started.exchange(true))
        return false;
    std::weak_ptr<RemoveListModelImpl> weak = weak_from_this();

    // The opening report is queued before any worker is, so it stands ahead of the first results
    // on the notification queue.
    m_environment.notificationQueue->async([weak] {
        if (auto self = weak.lock()) {
            const RemoveStateStatistics started{model::ContinuousUnfailableActionState::inProgress(0.0), 0, 0, 0};
            self->m_listeners.forEach([&](RemoveListModelListener& l) { l.statisticsDidChange(*self, started); });
        }
    });

    auto hold = std::make_shared<RefreshesHoldToken>(m_environment.refreshesHold);
    auto finalOperation = std::make_shared<foundation::BlockOperation>([weak, hold] {
        // The hold is released before the check that the run still exists, so display refreshes
        // resume even when the run is gone.
        hold->release();
        auto self = weak.lock();
        if (!self)
            return;
        // The last results are posted first and the completed state after them, so the items have
        // their results when listeners hear of the end. The strong pointer keeps the run alive
        // until then.
        self->flushResults();
        self->m_environment.notificationQueue->async([self] {
            RemoveStateStatistics finished;
            {
                std::lock_guard lock(self->m_statisticTrackingQueueLock);
                finished = self->statisticsLocked(model::ContinuousUnfailableActionState::completed());
            }
            self->m_listeners.forEach([&](RemoveListModelListener& l) { l.statisticsDidChange(*self, finished); });
        });
    });

    {
        std::lock_guard lock(m_tasksStackQueueLock);
        // The stack gets a copy. m_itemsToRemove goes on holding the items, which keeps the
        // addresses in m_removedPermanently valid after the stack has been emptied.
        m_tasksStack = m_itemsToRemove;
    }
    std::vector<std::shared_ptr<foundation::Operation>> workers;
    for (int i = 0; i < kWorkerCount; ++i) {
        auto worker = std::make_shared<foundation::BlockOperation>([weak] {
            if (auto self = weak.lock())
                self->processTasks();
        });
        // The final operation must have all its dependencies before it is queued, or it could
        // report completion while workers are still removing items.
        finalOperation->addDependency(worker);
        workers.push_back(std::move(worker));
    }
    for (auto& worker : workers)
        m_environment.operationQueue->addOperation(worker);
    m_environment.operationQueue->addOperation(finalOperation);
    return true;
}

std::shared_ptr<RemoveListModelItem> RemoveListModelImpl::popTask()
{
    std::lock_guard lock(m_tasksStackQueueLock);
    if (m_tasksStack.empty())
        return nullptr;
    // Items are taken from the back: a list of a, b, c is started in the order c, b, a. Null tells
    // the worker that nothing is left.
    auto item = std::move(m_tasksStack.back());
    m_tasksStack.pop_back();
    return item;
}

void RemoveListModelImpl::processTasks()
{
    // Each item holds the run for its whole removal; a run dropped by its
    // owner stops before the next item (this call holds it until then).
    while (auto item = popTask()) {
        // The removal runs with no lock held, so a slow item does not stop other workers from
        // taking items or saving results.
        auto error = removeItem(*item);
        saveResult(item, std::move(error));
    }
}

std::optional<model::AppError> RemoveListModelImpl::removeItem(const RemoveListModelItem& item) const
{
    const auto entry = item.scannedEntry();
    // An item without a scanned entry fails as an invalid argument, and the file system is not
    // asked to do anything.
    if (!entry)
        return systemError(EINVAL);
    auto& fileSystem = *m_environment.fileSystem;
    const RemoveMode mode = modeOf(item);
    const auto result =
        mode == RemoveMode::toTrash ? fileSystem.moveToTrash(*entry) : fileSystem.removePermanently(*entry);
    if (result)
        return std::nullopt;
    return explainFailure(*entry, result.error(), mode);
}

// Builds the error in two stages. Failures whose kind already says what happened get a fixed text
// from the switch; the others, system errors and a missing Trash, are looked into afterwards for
// the weightiest reason. Each path ends in an error, since an empty result would count as a
// success. In the texts written here a title stands before the first line break and the message
// after it.
std::optional<model::AppError> RemoveListModelImpl::explainFailure(const platform::ScannedEntry& entry,
                                                                   const platform::RemovalFailure& failure,
                                                                   RemoveMode mode) const
{
    const std::string path = entry.path();
    auto& fileSystem = *m_environment.fileSystem;
    const auto operation = mode == RemoveMode::toTrash ? RemoveOperations::Option::moveToTrash()
                                                       : RemoveOperations::Option::removePermanently();
    const std::string verb = mode == RemoveMode::toTrash ? "moved to Trash" : "removed";
    // The texts name the item as it was scanned, whatever stands there now.
    const auto description =
        RemoveErrorExpandedInfo(path, path, entry.isDirectory).failedItemDescription(m_environment.homeFolder);
    // Only what this run moved or deleted counts as removed: an item gone by
    // other means (renamed, moved, deleted elsewhere) is reported as such.
    const auto noLongerThere = [&] {
        return model::AppErrors::makeError(model::AppErrors::removalFailureCode,
                                           "No Longer There\nThe " + description + " was not " + verb +
                                               " because it is no longer there.\n",
                                           std::nullopt);
    };

    switch (failure.kind) {
    case platform::RemovalFailureKind::gone: return noLongerThere();
    case platform::RemovalFailureKind::rootChanged:
        return model::AppErrors::makeError(model::AppErrors::removalFailureCode,
                                           "Scanned Folder Changed\nThe " + description + " was not " + verb +
                                               " because the " +
                                               RemoveErrorExpandedInfo(entry.rootPath, entry.rootPath, true)
                                                   .failedItemDescription(m_environment.homeFolder) +
                                               " is not the folder that was scanned any more.\n",
                                           std::nullopt);
    case platform::RemovalFailureKind::holdsMountPoint:
        return model::AppErrors::makeError(model::AppErrors::removalFailureCode,
                                           "Holds a Mounted Folder\nThe " + description + " was not " + verb +
                                               " because another file system or folder is mounted inside it (at \"" +
                                               failure.detail + "\"), whose files are not part of it.\n",
                                           std::nullopt);
    case platform::RemovalFailureKind::changedSinceScan:
        return model::AppErrors::makeError(model::AppErrors::removalFailureCode,
                                           "Changed Since Scan\nThe " + description + " was not " + verb +
                                               " because it changed since the scan: " + failure.detail + ".\n",
                                           std::nullopt);
    case platform::RemovalFailureKind::pathChanged:
        // A folder on the way is gone: so is the item. A folder swapped for a
        // link or another volume is never gone-through, whatever lies there.
        if (failure.error == ENOENT && !fileSystem.entryExists(path))
            return noLongerThere();
        return model::AppErrors::makeError(model::AppErrors::removalFailureCode,
                                           "Folder Changed Since Scan\nThe " + description + " was not " + verb +
                                               " because a folder on its path changed since the scan.\n",
                                           std::nullopt);
    case platform::RemovalFailureKind::system:
    case platform::RemovalFailureKind::noUsableTrash: break;
    }
    // The item can have vanished by other means before or during the attempt, so this is settled
    // before any reason is sought in an entry that no longer exists.
    if (!fileSystem.entryExists(path))
        return noLongerThere();

    const auto facts = fileSystem.entryFacts(path);
    // If no facts can be read, the item is treated as a file.
    const bool directory = facts && facts->isDirectory;
    const RemoveErrorInfoServices services{fileSystem, *m_environment.mountTable};
    auto info = std::make_shared<RemoveErrorInfo>(path, mode == RemoveMode::permanently, directory, services);
    auto reason = RemoveErrorInfo::weightiestReason(info->groupType(), {info});
    // This applies when the analysis found nothing but the removal itself reported no usable
    // Trash. The reason then names the top directory of the item's volume, or "/" when the volume
    // is unknown.
    if (!reason && failure.kind == platform::RemovalFailureKind::noUsableTrash) {
        const auto volume = fileSystem.volumeFacts(path);
        reason = RemoveErrorInfo::Reason{
            RemoveErrorType{RemoveErrorType::Kind::DiskHasntTrash, volume ? volume->topDirectory : std::string("/")},
            {RemoveErrorExpandedInfo(path, volume ? volume->topDirectory : std::string("/"), directory)}};
    }
    if (!reason)
        return systemError(failure.error != 0 ? failure.error : EIO);
    const auto configuration = ErrorAlertConfigurator::configure(reason->reason, reason->infos, operation, std::nullopt,
                                                                 m_environment.homeFolder);
    return model::AppErrors::makeError(model::AppErrors::removalFailureCode,
                                       configuration.title + "\n" + configuration.message, configuration.helpURL);
}

void RemoveListModelImpl::saveResult(const std::shared_ptr<RemoveListModelItem>& item,
                                     std::optional<model::AppError> error)
{
    bool due = false;
    {
        std::lock_guard lock(m_statisticTrackingQueueLock);
        // The comparison is strict: 500 ms after the last hand-over a result still waits, at 501
        // ms it is due. Two workers may both find it due; the second then takes whatever has been
        // saved since, perhaps nothing.
        due = m_environment.clock->now() - m_lastUpdateDate > kHandOverInterval;
        m_savedResults.push_back(OperationResult{item, RemoveOperationResult{std::move(error)}});
    }
    // flushResults() takes the same lock, so it is called after the block above has released it.
    if (due)
        flushResults();
}

// The caller must hold m_statisticTrackingQueueLock, so that the three figures belong to the same
// moment.
RemoveStateStatistics RemoveListModelImpl::statisticsLocked(model::ContinuousUnfailableActionState state) const
{
    return RemoveStateStatistics{state, m_failedToRemoveItemsCount, m_successfullyRemovedItemsCount,
                                 m_removedTotalSize};
}

void RemoveListModelImpl::flushResults()
{
    std::vector<OperationResult> taken;
    RemoveStateStatistics statistics;
    {
        std::lock_guard lock(m_statisticTrackingQueueLock);
        // The swap empties the saved results under the lock, so each result is counted and handed
        // over once however many workers flush.
        taken.swap(m_savedResults);
        m_lastUpdateDate = m_environment.clock->now();
        m_handledItemsCount += static_cast<int>(taken.size());
        for (const auto& result : taken) {
            if (result.result.isSuccess()) {
                ++m_successfullyRemovedItemsCount;
                m_removedTotalSize += result.item->size();
            } else {
                ++m_failedToRemoveItemsCount;
            }
        }
        // For a run without items 0 equals 0 and the fraction is 1.0, which also avoids dividing
        // by zero. With 3 of 8 items handled it is 0.375, failures included.
        const double fraction = m_handledItemsCount == m_totalItemsCount
            ? 1.0
            : static_cast<double>(m_handledItemsCount) / m_totalItemsCount;
        statistics = statisticsLocked(model::ContinuousUnfailableActionState::inProgress(fraction));
    }
    // The queued block holds the run, so results already taken still reach their items if the
    // owner lets go of it meanwhile.
    auto self = shared_from_this();
    m_environment.notificationQueue->async([self, taken = std::move(taken), statistics] {
        const auto apply = [&] {
            for (const auto& result : taken)
                result.item->applyResult(result.result.error);
        };
        // The whole batch is applied inside one call of the performer when there is one. Listeners
        // are told after it, when the items already show their results.
        if (self->m_environment.batchRemoval)
            self->m_environment.batchRemoval->performBatchRemoval(apply);
        else
            apply();
        self->m_listeners.forEach([&](RemoveListModelListener& l) { l.statisticsDidChange(*self, statistics); });
    });
}

}  // namespace tdl::removal
