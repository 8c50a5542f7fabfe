/*
 * Implements a worker's task deque: one end serves the owner, the other serves thieves, and both
 * go through one locked removal routine. Each change to the deque adjusts the pool's waiting count
 * under the same lock. Cancelling only flags the core; waiting tasks stay until taken or dropped.
 */
#include "filetree/scan/ObjectWorker.h"

#include "foundation/SerialQueue.h"

#include <cassert>

namespace tdl::filetree {

WorkQueueFactory defaultWorkQueueFactory()
{
    return [](const std::string& name) { return std::make_shared<foundation::SerialQueue>(name); };
}

ObjectWorker::ObjectWorker(PrivateTag, std::string name, std::size_t index, std::atomic<std::int64_t>& waitingTasks)
    : m_name(std::move(name)), m_index(index), m_waitingTasks(waitingTasks)
{}

std::shared_ptr<ObjectWorker> ObjectWorker::create(const std::string& name, std::size_t index,
                                                   ObjectTaskFactory& workerFactory,
                                                   const WorkQueueFactory& queueFactory,
                                                   std::atomic<std::int64_t>& waitingTasks)
{
    auto worker = std::make_shared<ObjectWorker>(PrivateTag{}, name, index, waitingTasks);
    worker->m_workQueue = queueFactory(name);
    worker->m_worker = workerFactory.createWorker();
    // With NDEBUG a null core passes, hence the null tests in cancel and isCanceled.
    assert(worker->m_worker && "a worker factory must return a core");
    return worker;
}

void ObjectWorker::push(ObjectTaskPtr task)
{
    std::lock_guard lock(m_dequeMutex);
    m_deque.push_back(std::move(task));
    // Counted before unlocking; otherwise a thief could take the task first and push the count
    // below zero.
    m_waitingTasks.fetch_add(1);
}

ObjectTaskPtr ObjectWorker::takeNewest()
{
    return takeAt(true);
}

ObjectTaskPtr ObjectWorker::stealOldest()
{
    return takeAt(false);
}

ObjectTaskPtr ObjectWorker::takeAt(bool back)
{
    std::lock_guard lock(m_dequeMutex);
    if (m_deque.empty())
        return nullptr;
    // After pushes of A, B, C, true takes C and false takes A; the pop removes the emptied
    // pointer.
    ObjectTaskPtr task = std::move(back ? m_deque.back() : m_deque.front());
    if (back)
        m_deque.pop_back();
    else
        m_deque.pop_front();
    m_waitingTasks.fetch_sub(1);
    return task;
}

void ObjectWorker::dropAll()
{
    std::deque<ObjectTaskPtr> dropped;
    {
        std::lock_guard lock(m_dequeMutex);
        dropped.swap(m_deque);
        // Read after the swap, so it is the number removed: dropping 5 of the pool's 12 leaves 7.
        m_waitingTasks.fetch_sub(static_cast<std::int64_t>(dropped.size()));
    }
    // Released outside the lock: a task may own a large subtree.
}

std::size_t ObjectWorker::waitingCount() const
{
    std::lock_guard lock(m_dequeMutex);
    return m_deque.size();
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
