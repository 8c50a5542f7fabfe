#pragma once

#include "filetree/exclusion/ExcludeTreeChecker.h"
#include "filetree/scan/FolderScanTask.h"
#include "filetree/scan/FolderScanWorkerFilesCollector.h"
#include "filetree/scan/FolderScanWorkerFilesCollectorDelegate.h"
#include "filetree/scan/FolderScannerListener.h"
#include "filetree/scan/ObjectWorker.h"
#include "filetree/scan/ObjectWorkersController.h"
#include "foundation/Executor.h"
#include "foundation/Result.h"
#include "platform/api/BulkDirectoryRoot.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tdl::filetree {

// How many workers a folder scan runs: one per hardware thread, at least 4
// and at most 16. Linux has no call that returns the attributes of a whole
// folder at once; reading a folder waits on one statx per entry, so more
// workers than four keep the processors and the disk's queue busy.
std::int64_t folderScanWorkerCountForThisMachine();

// What a folder scan runs on. The main queue and the root opener have no default.
struct FolderScannerEnvironment {
    using RootOpener = platform::BulkDirectoryRootOpener;

    // Where the finished root is delivered.
    std::shared_ptr<foundation::Executor> mainQueue;
    // The controller queue "FolderScanner" and the worker queues "FolderScanner::w0"...
    WorkQueueFactory queueFactory = defaultWorkQueueFactory();
    std::int64_t countOfWorkers = folderScanWorkerCountForThisMachine();
    // Folders a worker reads in one block on its queue (ObjectWorkersController::setTasksPerTurn);
    // tests that step the workers by hand set 1.
    std::int64_t foldersPerTurn = ObjectWorkersController::kDefaultTasksPerTurn;
    // Opens the scan root for bulk reading (the platform's openScanRoot).
    RootOpener openRoot;
    // "Now" for the files' age codes; the default is the system clock at the scan's start.
    std::function<std::chrono::system_clock::time_point()> now;
};

// Scans one folder (a scan root) into the in-memory tree with a pool of
// workers (ObjectWorkersController named "FolderScanner"; see
// folderScanWorkerCountForThisMachine), delivering found
// files in batches of at least 300 per worker while it runs, and the root with
// its totals on the main queue at the end.
//
// Ownership: the caller (FileScannerImpl) holds the scanner; the scanner holds
// the pool, the root task (and so the tree) and the collectors; the
// collectors, the factory and the pool's completion refer to it weakly.
// Threads: `filesCollectors`, `isCompleted` and the completion live on the
// controller queue; see FolderScannerListener for where the listener is called.
class FolderScanner final : public FolderScanWorkerFilesCollectorDelegate,
                            public std::enable_shared_from_this<FolderScanner> {
public:
    static constexpr const char* kPoolName = "FolderScanner";

    // Starts scanning `path` at once. `excludeChecker` is the root checker of
    // the scan's exclusion tree. An empty path scans nothing: the listener
    // hears of the completion with no root.
    static std::shared_ptr<FolderScanner> create(const std::string& path,
                                                 std::shared_ptr<ExcludeTreeCheckerByRootNode> excludeChecker,
                                                 std::weak_ptr<FolderScannerListener> listener,
                                                 FolderScannerEnvironment environment);
    ~FolderScanner() override;

    // Asynchronous: no further folder is handed out, a busy worker stops after
    // the folder it reads, and the tree read so far is delivered as usual.
    void cancel();

    // The root task for `path`: a root node with the file system's sizes; null without a path.
    static std::shared_ptr<FolderScanTask> generateTaskForFolderPath(const std::string& path,
                                                                     std::shared_ptr<ExcludeTreeChecker> checker);

    // FolderScanWorkerFilesCollectorDelegate.
    void onFilesCollectorCreated(const std::shared_ptr<FolderScanWorkerFilesCollector>& collector) override;
    void onFilesCollectorCollectFiles(FolderScanWorkerFilesCollector& collector,
                                      std::vector<FileSystemItemPtr> files) override;

    const std::shared_ptr<FolderScanTask>& rootTask() const { return m_rootTask; }
    const std::shared_ptr<ObjectWorkersController>& workersController() const { return m_workersController; }

private:
    struct PrivateTag {};

public:
    FolderScanner(PrivateTag, std::weak_ptr<FolderScannerListener> listener, FolderScannerEnvironment environment);

private:
    // The pool's completion, on its controller queue (or on the caller's
    // queue when there was no path and so no pool).
    void onObjectWorkersControllerFinishTasks(ObjectWorkersController* controller);
    // The root's totals, on the workers' queues and this one; then deliver.
    void totalSizesThenDeliver(VolumeSystemItemPtr root);
    // Hands the root (null without one) to the listener on the main queue.
    void deliver(VolumeSystemItemPtr root);

    bool m_isCompleted = false;
    std::weak_ptr<FolderScannerListener> m_listener;
    FolderScannerEnvironment m_environment;
    std::shared_ptr<ObjectWorkersController> m_workersController;
    std::shared_ptr<FolderScanTask> m_rootTask;
    std::vector<std::shared_ptr<FolderScanWorkerFilesCollector>> m_filesCollectors;
};

}  // namespace tdl::filetree
