#pragma once

#include "foundation/Executor.h"
#include "foundation/OperationQueue.h"
#include "foundation/WeakObjects.h"
#include "platform/api/MountTable.h"
#include "platform/api/RemovalFileSystem.h"
#include "removal/pipeline/DisplayRefreshesHold.h"
#include "removal/pipeline/RemoveBatchRemovalPerformer.h"
#include "removal/pipeline/RemoveListModel.h"
#include "removal/pipeline/RemoveListModelItem.h"
#include "removal/pipeline/RemoveMode.h"
#include "removal/pipeline/RemoveOperationResult.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

namespace tdl::removal {

// What a remove run is given.
struct RemoveListModelEnvironment {
    std::shared_ptr<platform::RemovalFileSystem> fileSystem;
    std::shared_ptr<const platform::MountTable> mountTable;
    // Where results and statistics are delivered: the model's serial queue.
    std::shared_ptr<foundation::Executor> notificationQueue;
    // The removal queue (four at a time); it outlives the runs it carries.
    std::shared_ptr<foundation::OperationQueue> operationQueue;
    std::shared_ptr<foundation::Clock> clock;
    // Both may be null (nothing is held, no batch scope).
    std::shared_ptr<DisplayRefreshesHold> refreshesHold;
    std::shared_ptr<RemoveBatchRemovalPerformer> batchRemoval;
    // Folder paths in the failure texts show it as "~".
    std::string homeFolder;
};

// One remove run: four workers take the items from the end of the list and
// move each to the Trash of its volume or delete it; every failure is
// explained; results are handed over in batches at most every 0.5 s on the
// notification queue, where they are applied to the items and reported to the
// listeners. A run is started once; a second start is refused.
//
// Removal never follows the recorded path as text: the item's folder is
// reached from its scan root (still the folder the scan read) through
// descriptors that follow no link and stay on the root's mount, and the entry
// there must still be the one identified when the list was made (see
// RemovalFileSystem). An item that changed is not removed and fails with
// the reason. Only an item this run moved or deleted counts as removed; one
// that is gone for another reason fails as "no longer there".
//
// Threads: start() on the model queue; workers on the operation queue; all
// listener and applyResult calls on the notification queue. Two locks: one
// for the stack of items, one for the results and counters; never held
// together, never held while calling out. Display-list refreshes are held
// from start() until the final operation, and released on every path: also
// when the run is dropped mid-way or its operations never run.
class RemoveListModelImpl final : public RemoveListModel, public std::enable_shared_from_this<RemoveListModelImpl> {
public:
    // `removedPermanently`: items of a Trash run that are deleted instead
    // (their Trash cannot be used and the user agreed); ignored otherwise.
    static std::shared_ptr<RemoveListModelImpl> create(
        std::vector<std::shared_ptr<RemoveListModelItem>> itemsToRemove, RemoveListModelEnvironment environment,
        RemoveMode removeMode, std::vector<std::shared_ptr<RemoveListModelItem>> removedPermanently = {});

    foundation::WeakObjects<RemoveListModelListener>& listeners() override { return m_listeners; }
    bool start() override;

    RemoveMode removeMode() const { return m_removeMode; }

    // The body of each worker operation.
    void processTasks();
    // Records one result; hands over when 0.5 s passed since the last hand-over.
    void saveResult(const std::shared_ptr<RemoveListModelItem>& item, std::optional<model::AppError> error);
    // Hands over everything recorded so far.
    void flushResults();

    struct OperationResult {
        std::shared_ptr<RemoveListModelItem> item;
        RemoveOperationResult result;
    };

private:
    RemoveListModelImpl(std::vector<std::shared_ptr<RemoveListModelItem>> itemsToRemove,
                        RemoveListModelEnvironment environment, RemoveMode removeMode,
                        std::vector<std::shared_ptr<RemoveListModelItem>> removedPermanently);
    RemoveMode modeOf(const RemoveListModelItem& item) const;

    std::shared_ptr<RemoveListModelItem> popTask();
    // Removes one item; nothing when it is gone, else the error to show.
    std::optional<model::AppError> removeItem(const RemoveListModelItem& item) const;
    std::optional<model::AppError> explainFailure(const platform::ScannedEntry& entry,
                                                  const platform::RemovalFailure& failure, RemoveMode mode) const;
    RemoveStateStatistics statisticsLocked(model::ContinuousUnfailableActionState state) const;

    foundation::WeakObjects<RemoveListModelListener> m_listeners;
    const std::vector<std::shared_ptr<RemoveListModelItem>> m_itemsToRemove;
    const int m_totalItemsCount;
    const RemoveListModelEnvironment m_environment;
    const RemoveMode m_removeMode;
    std::unordered_set<const RemoveListModelItem*> m_removedPermanently;  // fixed at creation
    std::atomic<bool> m_started{false};

    mutable std::mutex m_statisticTrackingQueueLock;  // guards the fields below up to m_tasksStack
    int m_failedToRemoveItemsCount = 0;
    int m_successfullyRemovedItemsCount = 0;
    std::int64_t m_removedTotalSize = 0;
    foundation::TimePoint m_lastUpdateDate;
    std::vector<OperationResult> m_savedResults;
    int m_handledItemsCount = 0;

    std::mutex m_tasksStackQueueLock;  // guards m_tasksStack
    std::vector<std::shared_ptr<RemoveListModelItem>> m_tasksStack;
};

}  // namespace tdl::removal
