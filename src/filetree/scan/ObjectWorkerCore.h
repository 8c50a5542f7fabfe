#pragma once

#include <atomic>
#include <functional>
#include <memory>

namespace tdl::filetree {

// One unit of work of the worker pool. The pool never looks inside; its user
// subclasses it (FolderScanTask) and its cores downcast what they are given.
class ObjectTask {
public:
    virtual ~ObjectTask() = default;
};

using ObjectTaskPtr = std::shared_ptr<ObjectTask>;

// The part of a pool worker that does the work of one task at a time. Runs
// only on its worker's serial queue; one core per worker, made by the pool's
// ObjectTaskFactory and owned by the worker.
class ObjectWorkerCore {
public:
    using SubtaskCreator = std::function<void(ObjectTaskPtr)>;
    using Completion = std::function<void()>;

    virtual ~ObjectWorkerCore() = default;

    // Does `task` on the calling (worker) queue. Calls `subtaskCreator` once for
    // every subtask it makes and `completion` exactly once, after its last
    // subtask, when the task is done (also when it ends early on cancel).
    virtual void processTask(const ObjectTaskPtr& task, const SubtaskCreator& subtaskCreator,
                             const Completion& completion) = 0;

    // Set on the controller queue, read by the core on its worker queue between
    // units of its work. Once set it stays set.
    void cancel() { m_isCanceled.store(true, std::memory_order_relaxed); }
    bool isCanceled() const { return m_isCanceled.load(std::memory_order_relaxed); }
    void setIsCanceled(bool canceled) { m_isCanceled.store(canceled, std::memory_order_relaxed); }

private:
    std::atomic<bool> m_isCanceled{false};
};

}  // namespace tdl::filetree
