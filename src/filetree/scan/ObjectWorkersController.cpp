#include "filetree/scan/ObjectWorkersController.h"

#include <algorithm>
#include <cstdio>
#include <thread>

namespace tdl::filetree {

ObjectWorkersController::ObjectWorkersController(PrivateTag, std::string name) : m_name(std::move(name))
{}

std::shared_ptr<ObjectWorkersController> ObjectWorkersController::create(
    const std::string& name, std::shared_ptr<ObjectTaskFactory> workerFactory, std::int64_t countOfWorkers,
    std::vector<ObjectTaskPtr> tasks, Completion completion, const WorkQueueFactory& queueFactory)
{
    auto controller = std::make_shared<ObjectWorkersController>(PrivateTag{}, name);
    controller->m_workQueue = queueFactory(name);
    std::weak_ptr<ObjectWorkersController> weak = controller;
    controller->m_generateTasksBlock = [weak, tasks = std::move(tasks), factory = std::move(workerFactory),
                                        count = std::max<std::int64_t>(countOfWorkers, 1),
                                        completion = std::move(completion), queueFactory]() mutable {
        if (auto self = weak.lock())
            self->generateTasks(std::move(tasks), std::move(factory), count, std::move(completion),
                                std::move(queueFactory));
    };
    return controller;
}

void ObjectWorkersController::start()
{
    if (!m_generateTasksBlock)
        return;
    auto block = std::move(m_generateTasksBlock);
    m_generateTasksBlock = nullptr;
    // The block holds the controller weakly; the queued work keeps it alive until it ran.
    m_workQueue->async([self = shared_from_this(), block = std::move(block)] { block(); });
}

void ObjectWorkersController::generateTasks(std::vector<ObjectTaskPtr> tasks,
                                            std::shared_ptr<ObjectTaskFactory> factory, std::int64_t count,
                                            Completion completion, WorkQueueFactory queueFactory)
{
    m_workers.clear();
    for (std::int64_t i = 0; i < count; ++i) {
        char suffix[32];
        std::snprintf(suffix, sizeof suffix, "::w%lld", static_cast<long long>(i));
        m_workers.push_back(
            ObjectWorker::create(m_name + suffix, static_cast<std::size_t>(i), *factory, queueFactory, m_waitingTasks));
    }
    m_completion = std::move(completion);
    {
        std::lock_guard lock(m_sleepMutex);
        for (std::size_t i = 0; i < m_workers.size(); ++i)
            m_sleepers.push_back(i);
        m_sleepingCount.store(static_cast<int>(m_workers.size()));
    }
    if (isCanceled() || tasks.empty()) {
        checkIsCompleted();
        return;
    }
    for (auto& task : tasks)
        m_workers.front()->push(std::move(task));
    {
        std::lock_guard lock(m_sleepMutex);
        m_sleepers.erase(m_sleepers.begin());
        m_sleepingCount.fetch_sub(1);
    }
    queueTurn(m_workers.front(), false);
    // Another worker for the second task, if there is one; it wakes the next.
    if (tasks.size() > 1)
        wakeWorkerForWaitingTask();
    // No completion test here: on their own threads the workers may be done
    // already, and the completion must still come after whatever the cores'
    // making queued on this queue. The last worker to fall asleep queues it.
}

void ObjectWorkersController::queueTurn(const std::shared_ptr<ObjectWorker>& worker, bool searching)
{
    worker->workQueue()->async([self = shared_from_this(), worker, searching] { self->runTurn(worker, searching); });
}

void ObjectWorkersController::runTurn(const std::shared_ptr<ObjectWorker>& worker, bool searching)
{
    ObjectWorkerCore* core = worker->worker();
    // Called by the core inside processTask only, while this turn holds the
    // controller and the worker; so the plain pointers stay valid.
    ObjectWorker* owner = worker.get();
    const ObjectWorkerCore::SubtaskCreator creator = [this, owner](ObjectTaskPtr task) {
        pushSubtask(*owner, std::move(task));
    };
    const ObjectWorkerCore::Completion completion = [] {};
    for (std::int64_t done = 0;;) {
        ObjectTaskPtr task = takeTask(*worker, searching);
        if (!task) {
            if (searching) {
                searching = false;
                m_searchingCount.fetch_sub(1);
            }
            if (tryToSleep(*worker))
                return;
            // A task is being pushed this moment; give its pusher the processor.
            std::this_thread::yield();
            continue;
        }
        // A worker without a core drops its tasks, so the pool still completes.
        if (core)
            core->processTask(task, creator, completion);
        task.reset();
        if (++done >= m_tasksPerTurn) {
            queueTurn(worker, false);
            return;
        }
    }
}

ObjectTaskPtr ObjectWorkersController::takeTask(ObjectWorker& worker, bool& searching)
{
    if (isCanceled()) {
        worker.dropAll();
        return nullptr;
    }
    if (ObjectTaskPtr own = worker.takeNewest())
        return own;
    if (!searching) {
        searching = true;
        m_searchingCount.fetch_add(1);
    }
    const std::size_t count = m_workers.size();
    for (std::size_t step = 1; step < count; ++step) {
        ObjectWorker& victim = *m_workers[(worker.index() + step) % count];
        if (ObjectTaskPtr stolen = victim.stealOldest()) {
            searching = false;
            // The last searcher found work: another may find more.
            if (m_searchingCount.fetch_sub(1) == 1)
                wakeWorkerForWaitingTask();
            return stolen;
        }
    }
    return nullptr;
}

void ObjectWorkersController::pushSubtask(ObjectWorker& worker, ObjectTaskPtr task)
{
    if (!task)
        return;
    // The count goes up inside push, sequentially consistent with tryToSleep:
    // either the sleeper sees this task, or this sees the sleeper.
    worker.push(std::move(task));
    wakeWorkerForWaitingTask();
}

void ObjectWorkersController::wakeWorkerForWaitingTask()
{
    if (m_sleepingCount.load() == 0 || m_searchingCount.load() != 0 || m_waitingTasks.load() <= 0 || isCanceled())
        return;
    std::size_t index = 0;
    {
        std::lock_guard lock(m_sleepMutex);
        if (m_sleepers.empty())
            return;  // the one counted is looking at the tasks itself (tryToSleep)
        index = m_sleepers.front();
        m_sleepers.erase(m_sleepers.begin());
        m_sleepingCount.fetch_sub(1);
        m_searchingCount.fetch_add(1);
    }
    queueTurn(m_workers[index], true);
}

bool ObjectWorkersController::tryToSleep(ObjectWorker& worker)
{
    bool everyoneAsleep = false;
    {
        std::lock_guard lock(m_sleepMutex);
        m_sleepingCount.fetch_add(1);
        if (!isCanceled() && m_waitingTasks.load() > 0) {
            m_sleepingCount.fetch_sub(1);
            return false;
        }
        m_sleepers.push_back(worker.index());
        everyoneAsleep = m_sleepers.size() == m_workers.size();
    }
    // No task is left and none can come: only a running worker pushes one.
    if (everyoneAsleep)
        m_workQueue->async([self = shared_from_this()] { self->checkIsCompleted(); });
    return true;
}

std::size_t ObjectWorkersController::sleepingWorkerCount() const
{
    std::lock_guard lock(m_sleepMutex);
    return m_sleepers.size();
}

void ObjectWorkersController::checkIsCompleted()
{
    if (!m_completion)
        return;
    {
        std::lock_guard lock(m_sleepMutex);
        if (m_sleepers.size() != m_workers.size())
            return;
    }
    if (!isCanceled() && m_waitingTasks.load() > 0)
        return;
    Completion completion = std::move(m_completion);
    m_completion = nullptr;
    completion(*this);
}

void ObjectWorkersController::cancel()
{
    m_workQueue->async([self = shared_from_this()] {
        self->m_isCanceled.store(true, std::memory_order_release);
        for (const auto& worker : self->m_workers)
            worker->cancel();
        self->checkIsCompleted();
    });
}

}  // namespace tdl::filetree
