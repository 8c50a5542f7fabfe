#pragma once

#include "filetree/scan/ObjectTaskFactory.h"
#include "filetree/scan/ObjectWorkerCore.h"
#include "foundation/Executor.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace tdl::filetree {

// Makes the serial queue of a pool's controller or of one worker, given the
// queue's name. The default makes a foundation::SerialQueue (a thread of its
// own); tests hand out ManualExecutors.
using WorkQueueFactory = std::function<std::shared_ptr<foundation::SerialExecutor>(const std::string& name)>;
WorkQueueFactory defaultWorkQueueFactory();

// One worker of the pool (ObjectWorkersController): a serial queue of its own,
// a core that does one task at a time on it, and the worker's own deque of
// tasks waiting. The owner pushes the subtasks its core creates at the back
// and takes the newest from there (so it walks depth first); an idle worker
// steals the oldest from the front, the task with the most work below it.
//
// Made and held only by the controller; the deque is guarded by a mutex of
// its own, taken once per task by the owner and by a thief. The pool's count
// of waiting tasks is changed under that mutex too, so whenever it is above 0
// some deque holds a task: a worker that finds none only raced a push.
class ObjectWorker final {
public:
    // `waitingTasks` is the pool's count, which outlives the worker.
    static std::shared_ptr<ObjectWorker> create(const std::string& name, std::size_t index,
                                                ObjectTaskFactory& workerFactory, const WorkQueueFactory& queueFactory,
                                                std::atomic<std::int64_t>& waitingTasks);
    ObjectWorker(const ObjectWorker&) = delete;
    ObjectWorker& operator=(const ObjectWorker&) = delete;

    void push(ObjectTaskPtr task);
    ObjectTaskPtr takeNewest();
    ObjectTaskPtr stealOldest();
    // Empties the deque.
    void dropAll();
    std::size_t waitingCount() const;

    // Sets the core's cancelled flag (any thread).
    void cancel();
    bool isCanceled() const;

    const std::string& name() const { return m_name; }
    // The worker's place in the controller's list.
    std::size_t index() const { return m_index; }
    // Null when the factory gave none: the worker then drops its tasks.
    ObjectWorkerCore* worker() const { return m_worker.get(); }
    const std::shared_ptr<foundation::SerialExecutor>& workQueue() const { return m_workQueue; }

private:
    struct PrivateTag {};

public:
    ObjectWorker(PrivateTag, std::string name, std::size_t index, std::atomic<std::int64_t>& waitingTasks);

private:
    ObjectTaskPtr takeAt(bool back);

    std::string m_name;
    std::size_t m_index = 0;
    std::atomic<std::int64_t>& m_waitingTasks;
    std::shared_ptr<foundation::SerialExecutor> m_workQueue;
    std::unique_ptr<ObjectWorkerCore> m_worker;
    mutable std::mutex m_dequeMutex;
    std::deque<ObjectTaskPtr> m_deque;  // guarded by m_dequeMutex
};

}  // namespace tdl::filetree
