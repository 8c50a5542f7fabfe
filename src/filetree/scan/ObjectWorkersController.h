#pragma once

#include "filetree/scan/ObjectTaskFactory.h"
#include "filetree/scan/ObjectWorker.h"
#include "filetree/scan/ObjectWorkerCore.h"
#include "foundation/Executor.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace tdl::filetree {

// A pool of a fixed number of workers working through a growing set of tasks
// by work stealing. Each worker keeps the subtasks its core creates on its own
// deque and goes on with the newest itself, without any hand-off; a worker
// whose deque is empty steals the oldest task of another (trying them in turn
// from its right-hand neighbour), and sleeps (its queue idle) when there is
// nothing to steal. A sleeping worker is woken only when a task is pushed while
// no other worker is searching for one; a searcher that finds a task wakes the
// next, so the pool spreads out as fast as work appears and no faster. The
// completion is called exactly once, on the controller queue: when every worker
// sleeps and no task is left, or, after cancel(), when every worker sleeps.
//
// Threads: a worker runs in turns, each one block on its own queue: it takes and
// does tasks until it finds none or has done tasksPerTurn() of them, then queues
// its next turn (so a test that drives the queues by hand can step it a task at
// a time). The deques have a lock each; sleeping and waking go through one
// mutex and three counters (tasks waiting, workers sleeping, workers
// searching), ordered so that a task pushed as a worker goes to sleep is never
// left with every worker asleep. `m_workers` and `m_completion` are written on
// the controller queue only, the workers before any turn is queued. The
// controller holds its workers; queued turns hold the controller strongly, so
// dropping the last outside reference frees the pool once its queued work ran.
class ObjectWorkersController final : public std::enable_shared_from_this<ObjectWorkersController> {
public:
    using Completion = std::function<void(ObjectWorkersController&)>;

    static constexpr std::int64_t kDefaultTasksPerTurn = 256;

    // Nothing runs before start(). `countOfWorkers` below 1 is taken as 1 (with
    // no worker a pool with tasks could never complete). The workers' queues are
    // named `name` + "::w0", "::w1", ...; the initial tasks go to w0.
    static std::shared_ptr<ObjectWorkersController> create(
        const std::string& name, std::shared_ptr<ObjectTaskFactory> workerFactory, std::int64_t countOfWorkers,
        std::vector<ObjectTaskPtr> tasks, Completion completion,
        const WorkQueueFactory& queueFactory = defaultWorkQueueFactory());
    ObjectWorkersController(const ObjectWorkersController&) = delete;
    ObjectWorkersController& operator=(const ObjectWorkersController&) = delete;

    // Begins the work; only the first call does anything.
    void start();
    // Asynchronous: no further task is taken, every core's flag is set, the
    // tasks waiting are dropped, and the completion follows once the busy
    // workers have finished the task in hand.
    void cancel();

    // Tasks one turn of a worker does at most; set before start() (at least 1).
    std::int64_t tasksPerTurn() const { return m_tasksPerTurn; }
    void setTasksPerTurn(std::int64_t count) { m_tasksPerTurn = count < 1 ? 1 : count; }

    const std::string& name() const { return m_name; }
    const std::shared_ptr<foundation::SerialExecutor>& workQueue() const { return m_workQueue; }
    bool isCanceled() const { return m_isCanceled.load(std::memory_order_acquire); }
    // Filled on the controller queue at start; read it there or after the completion.
    const std::vector<std::shared_ptr<ObjectWorker>>& workers() const { return m_workers; }
    // Any thread.
    std::size_t sleepingWorkerCount() const;
    std::int64_t waitingTaskCount() const { return m_waitingTasks.load(); }

private:
    struct PrivateTag {};

public:
    ObjectWorkersController(PrivateTag, std::string name);

private:
    // On the controller queue.
    void generateTasks(std::vector<ObjectTaskPtr> tasks, std::shared_ptr<ObjectTaskFactory> factory, std::int64_t count,
                       Completion completion, WorkQueueFactory queueFactory);
    void checkIsCompleted();
    // On a worker's queue.
    void runTurn(const std::shared_ptr<ObjectWorker>& worker, bool searching);
    ObjectTaskPtr takeTask(ObjectWorker& worker, bool& searching);
    void pushSubtask(ObjectWorker& worker, ObjectTaskPtr task);
    // False when a task came in meanwhile: the worker looks again.
    bool tryToSleep(ObjectWorker& worker);
    // Any thread: wakes the sleeper asleep longest, as a searcher, when a task
    // waits, none is searching and the pool is not cancelled.
    void wakeWorkerForWaitingTask();
    void queueTurn(const std::shared_ptr<ObjectWorker>& worker, bool searching);

    std::string m_name;
    std::atomic<bool> m_isCanceled{false};
    std::shared_ptr<foundation::SerialExecutor> m_workQueue;
    std::vector<std::shared_ptr<ObjectWorker>> m_workers;
    std::int64_t m_tasksPerTurn = kDefaultTasksPerTurn;
    // Tasks on the deques, changed by the workers under their deque locks.
    std::atomic<std::int64_t> m_waitingTasks{0};
    std::atomic<int> m_sleepingCount{0};
    std::atomic<int> m_searchingCount{0};
    mutable std::mutex m_sleepMutex;
    // Indexes into m_workers of the sleeping workers, the one asleep longest first.
    std::vector<std::size_t> m_sleepers;  // guarded by m_sleepMutex
    Completion m_completion;
    std::function<void()> m_generateTasksBlock;
};

}  // namespace tdl::filetree
