#pragma once

#include "filetree/scan/ObjectTaskFactory.h"
#include "filetree/scan/ObjectWorker.h"
#include "filetree/scan/ObjectWorkerCore.h"
#include "foundation/Executor.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tdl::filetree {

// A pool of a fixed number of workers working through a growing set of tasks.
// The tasks not yet handed out are kept here and handed out last in, first
// out; workers without work sleep until a worker finishes a task while tasks
// are waiting. The completion is called exactly once, on the controller queue:
// when every worker is idle and no task is left, or, after cancel(), when every
// worker is idle.
//
// Threads: every member below is read and written only on the controller queue
// (named after the pool), except during create() and start(), which run on the
// caller's queue before any work is queued. The controller holds its workers;
// the blocks it gives them hold it weakly, and queued work holds it strongly,
// so dropping the last outside reference frees the pool once its queued work has run.
class ObjectWorkersController final : public std::enable_shared_from_this<ObjectWorkersController> {
public:
    using Completion = std::function<void(ObjectWorkersController&)>;

    // Nothing runs before start(). `countOfWorkers` below 1 is taken as 1 (with
    // no worker a pool with tasks could never complete). The workers' queues are
    // named `name` + "::w0", "::w1", ...
    static std::shared_ptr<ObjectWorkersController> create(
        const std::string& name, std::shared_ptr<ObjectTaskFactory> workerFactory, std::int64_t countOfWorkers,
        std::vector<ObjectTaskPtr> tasks, Completion completion,
        const WorkQueueFactory& queueFactory = defaultWorkQueueFactory());
    ObjectWorkersController(const ObjectWorkersController&) = delete;
    ObjectWorkersController& operator=(const ObjectWorkersController&) = delete;

    // Begins the work; only the first call does anything.
    void start();
    // Asynchronous: no further task is handed out, every core's flag is set,
    // and the completion follows once the busy workers have reported done.
    void cancel();

    // Reports of the workers' blocks (any thread; the work moves to the controller queue).
    void onWorkerCreateSubTasks(ObjectWorker& worker, std::vector<ObjectTaskPtr> tasks);
    void onWorkerDone(ObjectWorker& worker);

    const std::string& name() const { return m_name; }
    const std::shared_ptr<foundation::SerialExecutor>& workQueue() const { return m_workQueue; }
    // Controller queue only.
    bool isCanceled() const { return m_isCanceled; }
    const std::vector<ObjectTaskPtr>& tasks() const { return m_tasks; }
    const std::vector<std::shared_ptr<ObjectWorker>>& workers() const { return m_workers; }
    std::size_t sleepingWorkerCount() const { return m_sleepingWorkers.size(); }

private:
    struct PrivateTag {};

public:
    ObjectWorkersController(PrivateTag, std::string name);

private:
    // Steps on the controller queue.
    void generateTasks(std::vector<ObjectTaskPtr> tasks, std::shared_ptr<ObjectTaskFactory> factory, std::int64_t count,
                       Completion completion, WorkQueueFactory queueFactory);
    ObjectTaskPtr nextTask();
    bool processNextTaskByWorker(const std::shared_ptr<ObjectWorker>& worker);
    void wakeUpSleepingWorkers();
    void checkIsCompleted();

    std::string m_name;
    bool m_isCanceled = false;
    std::shared_ptr<foundation::SerialExecutor> m_workQueue;
    // The last element is handed out first.
    std::vector<ObjectTaskPtr> m_tasks;
    std::vector<std::shared_ptr<ObjectWorker>> m_workers;
    // Workers without a task; the one asleep longest is woken first.
    std::vector<std::shared_ptr<ObjectWorker>> m_sleepingWorkers;
    Completion m_completion;
    std::function<void()> m_generateTasksBlock;
};

}  // namespace tdl::filetree
