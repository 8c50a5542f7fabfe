#include "filetree/scan/ObjectWorker.h"

#include "foundation/SerialQueue.h"

#include <cassert>

namespace tdl::filetree {

WorkQueueFactory defaultWorkQueueFactory()
{
    return [](const std::string& name) { return std::make_shared<foundation::SerialQueue>(name); };
}

ObjectWorker::ObjectWorker(PrivateTag, std::string name, CreateBlock createBlock, CompletionBlock completion)
    : m_name(std::move(name)), m_createBlock(std::move(createBlock)), m_completion(std::move(completion))
{}

std::shared_ptr<ObjectWorker> ObjectWorker::create(const std::string& name, ObjectTaskFactory& workerFactory,
                                                   CreateBlock subTaskCreator, CompletionBlock completion,
                                                   const WorkQueueFactory& queueFactory)
{
    auto worker = std::make_shared<ObjectWorker>(PrivateTag{}, name, std::move(subTaskCreator), std::move(completion));
    worker->m_workQueue = queueFactory(name);
    worker->m_worker = workerFactory.createWorker();
    assert(worker->m_worker && "a worker factory must return a core");
    std::weak_ptr<ObjectWorker> weak = worker;
    worker->m_workerCreationTaskBlock = [weak](ObjectTaskPtr task) {
        if (auto self = weak.lock())
            self->addSubTask(std::move(task));
    };
    worker->m_workerCompletion = [weak] {
        if (auto self = weak.lock())
            self->complete();
    };
    return worker;
}

void ObjectWorker::processTask(ObjectTaskPtr task)
{
    m_workQueue->async([self = shared_from_this(), task = std::move(task)] {
        if (!self->m_worker) {
            // No core to do it: the task is dropped, but reported done so the
            // pool can still complete.
            self->complete();
            return;
        }
        self->m_worker->processTask(task, self->m_workerCreationTaskBlock, self->m_workerCompletion);
    });
}

void ObjectWorker::addSubTask(ObjectTaskPtr task)
{
    if (!task)
        return;
    m_subTasks.push_back(std::move(task));
    if (static_cast<std::int64_t>(m_subTasks.size()) >= m_maxLengthOfSubtasksBunch)
        addSubTasks();
}

void ObjectWorker::addSubTasks()
{
    std::vector<ObjectTaskPtr> bunch;
    bunch.swap(m_subTasks);
    if (m_createBlock)
        m_createBlock(*this, std::move(bunch));
}

void ObjectWorker::complete()
{
    // The worker goes on with its last subtask itself: no round trip through
    // the controller's queue, which would leave it idle in between. The rest
    // go up for the others.
    if (!m_subTasks.empty() && m_worker && !m_worker->isCanceled()) {
        ObjectTaskPtr next = std::move(m_subTasks.back());
        m_subTasks.pop_back();
        if (!m_subTasks.empty())
            addSubTasks();
        processTask(std::move(next));
        return;
    }
    if (!m_subTasks.empty())
        addSubTasks();
    if (m_completion)
        m_completion(*this);
}

void ObjectWorker::cancel()
{
    if (m_worker)
        m_worker->cancel();
}

bool ObjectWorker::isCanceled() const
{
    return m_worker && m_worker->isCanceled();
}

}  // namespace tdl::filetree
