#include "filetree/scan/ObjectWorkersController.h"

#include <algorithm>
#include <cstdio>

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
    m_tasks = std::move(tasks);
    std::weak_ptr<ObjectWorkersController> weak = weak_from_this();
    ObjectWorker::CreateBlock subTaskBlock = [weak](ObjectWorker& worker, std::vector<ObjectTaskPtr> subTasks) {
        if (auto self = weak.lock())
            self->onWorkerCreateSubTasks(worker, std::move(subTasks));
    };
    ObjectWorker::CompletionBlock doneBlock = [weak](ObjectWorker& worker) {
        if (auto self = weak.lock())
            self->onWorkerDone(worker);
    };
    m_workers.clear();
    m_sleepingWorkers.clear();
    for (std::int64_t i = 0; i < count; ++i) {
        char suffix[32];
        std::snprintf(suffix, sizeof suffix, "::w%lld", static_cast<long long>(i));
        auto worker = ObjectWorker::create(m_name + suffix, *factory, subTaskBlock, doneBlock, queueFactory);
        m_workers.push_back(worker);
        m_sleepingWorkers.push_back(worker);
    }
    m_completion = std::move(completion);
    wakeUpSleepingWorkers();
    checkIsCompleted();
}

ObjectTaskPtr ObjectWorkersController::nextTask()
{
    if (m_tasks.empty() || m_isCanceled)
        return nullptr;
    ObjectTaskPtr task = std::move(m_tasks.back());
    m_tasks.pop_back();
    return task;
}

void ObjectWorkersController::wakeUpSleepingWorkers()
{
    while (!m_sleepingWorkers.empty()) {
        ObjectTaskPtr task = nextTask();
        if (!task)
            return;
        std::shared_ptr<ObjectWorker> worker = std::move(m_sleepingWorkers.front());
        m_sleepingWorkers.erase(m_sleepingWorkers.begin());
        worker->processTask(std::move(task));
    }
}

bool ObjectWorkersController::processNextTaskByWorker(const std::shared_ptr<ObjectWorker>& worker)
{
    ObjectTaskPtr task = nextTask();
    if (!task)
        return false;
    worker->processTask(std::move(task));
    wakeUpSleepingWorkers();
    return true;
}

void ObjectWorkersController::onWorkerCreateSubTasks(ObjectWorker&, std::vector<ObjectTaskPtr> tasks)
{
    if (tasks.empty())
        return;
    m_workQueue->async([self = shared_from_this(), tasks = std::move(tasks)]() mutable {
        // Appended only; sleeping workers get them when some worker finishes
        // its task, so a bunch never costs a wake-up of its own.
        self->m_tasks.insert(self->m_tasks.end(), std::make_move_iterator(tasks.begin()),
                             std::make_move_iterator(tasks.end()));
    });
}

void ObjectWorkersController::onWorkerDone(ObjectWorker& worker)
{
    m_workQueue->async([self = shared_from_this(), worker = worker.shared_from_this()] {
        if (!self->processNextTaskByWorker(worker))
            self->m_sleepingWorkers.push_back(worker);
        self->checkIsCompleted();
    });
}

void ObjectWorkersController::checkIsCompleted()
{
    bool allAsleep = m_sleepingWorkers.size() == m_workers.size();
    if (!allAsleep || !(m_tasks.empty() || m_isCanceled) || !m_completion)
        return;
    Completion completion = std::move(m_completion);
    m_completion = nullptr;
    completion(*this);
}

void ObjectWorkersController::cancel()
{
    m_workQueue->async([self = shared_from_this()] {
        self->m_isCanceled = true;
        for (const auto& worker : self->m_workers)
            worker->cancel();
        self->checkIsCompleted();
    });
}

}  // namespace tdl::filetree
