#pragma once

#include "filetree/scan/ObjectTaskFactory.h"
#include "filetree/scan/ObjectWorkerCore.h"
#include "foundation/Executor.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tdl::filetree {

// Makes the serial queue of a pool's controller or of one worker, given the
// queue's name. The default makes a foundation::SerialQueue (a thread of its
// own); tests hand out ManualExecutors.
using WorkQueueFactory = std::function<std::shared_ptr<foundation::SerialExecutor>(const std::string& name)>;
WorkQueueFactory defaultWorkQueueFactory();

// One worker of the pool (ObjectWorkersController): a serial queue of its own
// and a core that does one task at a time on it. Subtasks the core creates are
// gathered here and passed up to the controller in bunches.
//
// Made and held only by the controller, through a shared_ptr: the blocks given
// to the core hold the worker weakly, while work queued on the worker's queue
// holds it (and its task) strongly until it has run.
class ObjectWorker final : public std::enable_shared_from_this<ObjectWorker> {
public:
    using CreateBlock = std::function<void(ObjectWorker&, std::vector<ObjectTaskPtr>)>;
    using CompletionBlock = std::function<void(ObjectWorker&)>;

    static std::shared_ptr<ObjectWorker> create(const std::string& name, ObjectTaskFactory& workerFactory,
                                                CreateBlock subTaskCreator, CompletionBlock completion,
                                                const WorkQueueFactory& queueFactory);
    ObjectWorker(const ObjectWorker&) = delete;
    ObjectWorker& operator=(const ObjectWorker&) = delete;

    // Hands `task` to the core on the worker's queue. Called on the controller
    // queue, and on the worker's own when it goes on with its subtask.
    void processTask(ObjectTaskPtr task);

    // On the worker's queue, through the core's blocks: one subtask; the
    // gathered ones go up once there are maxLengthOfSubtasksBunch of them.
    void addSubTask(ObjectTaskPtr task);
    // Passes the gathered subtasks up, also when there are none.
    void addSubTasks();
    // The end of the current task. Unless cancelled, the worker keeps the last
    // gathered subtask and goes on with it, the others go up; without one left
    // (or cancelled) the remaining subtasks go up first, then the done report,
    // so the controller has them before it hands out the next task.
    void complete();

    // Sets the core's cancelled flag (any thread).
    void cancel();
    bool isCanceled() const;

    const std::string& name() const { return m_name; }
    std::int64_t maxLengthOfSubtasksBunch() const { return m_maxLengthOfSubtasksBunch; }
    void setMaxLengthOfSubtasksBunch(std::int64_t length) { m_maxLengthOfSubtasksBunch = length; }
    ObjectWorkerCore* worker() const { return m_worker.get(); }
    const std::shared_ptr<foundation::SerialExecutor>& workQueue() const { return m_workQueue; }

private:
    struct PrivateTag {};

public:
    ObjectWorker(PrivateTag, std::string name, CreateBlock createBlock, CompletionBlock completion);

private:
    std::string m_name;
    std::int64_t m_maxLengthOfSubtasksBunch = 100;
    CreateBlock m_createBlock;
    CompletionBlock m_completion;
    std::shared_ptr<foundation::SerialExecutor> m_workQueue;
    std::unique_ptr<ObjectWorkerCore> m_worker;
    ObjectWorkerCore::SubtaskCreator m_workerCreationTaskBlock;
    ObjectWorkerCore::Completion m_workerCompletion;
    // Touched only on the worker's queue.
    std::vector<ObjectTaskPtr> m_subTasks;
};

}  // namespace tdl::filetree
