/*
 * Runs operations with a limit on how many are under way and holds back those whose dependencies
 * have not finished. Adding, cancelling and finishing all lead to dispatch(), which moves ready
 * operations from the waiting list to the runner. The queue's state is shared, and work handed out
 * refers to it weakly, so a late finish after the queue is gone does nothing. Where two mutexes
 * are needed, the queue's is taken before an operation's, and callbacks run with neither held.
 */
#include "foundation/OperationQueue.h"

#include <algorithm>
#include <cassert>
#include <deque>
#include <thread>

namespace tdl::foundation {

// ---- Operation

bool Operation::isFinished() const
{
    std::lock_guard lock(m_mutex);
    return m_finished;
}

// Add dependencies before the operation goes to a queue: dispatch() registers with them only once.
void Operation::addDependency(std::shared_ptr<Operation> other)
{
    assert(other.get() != this);
    std::lock_guard lock(m_mutex);
    m_dependencies.push_back(std::move(other));
}

// A cancelled operation does not wait for its dependencies. The list is copied so that this
// operation's mutex is not held while those of the others are taken.
bool Operation::isReady() const
{
    if (isCancelled())
        return true;
    std::vector<std::shared_ptr<Operation>> dependencies;
    {
        std::lock_guard lock(m_mutex);
        dependencies = m_dependencies;
    }
    return std::all_of(dependencies.begin(), dependencies.end(), [](const auto& d) { return d->isFinished(); });
}

// If the operation has already finished, the callback runs at once on the calling thread. The flag
// is tested under the mutex that start() sets it under, so a callback is either stored in time or
// run here, never lost.
void Operation::onFinish(std::function<void()> callback)
{
    {
        std::lock_guard lock(m_mutex);
        if (!m_finished) {
            m_finishCallbacks.push_back(std::move(callback));
            return;
        }
    }
    callback();
}

// A cancelled operation skips main() but still finishes, which releases whatever depends on it.
void Operation::start()
{
    if (!isCancelled())
        main();
    std::vector<std::function<void()>> callbacks;
    {
        std::lock_guard lock(m_mutex);
        m_finished = true;
        // Swapping the list out under the lock makes each callback run once, and lets callbacks
        // use this operation without deadlock.
        callbacks.swap(m_finishCallbacks);
        m_dependencies.clear();
    }
    for (auto& callback : callbacks)
        callback();
}

// ---- the default runner: a few threads taking tasks in order

namespace {

class ThreadPool final : public Executor {
public:
    explicit ThreadPool(std::string name) : m_name(std::move(name)) {}
    ~ThreadPool() override
    {
        {
            std::lock_guard lock(m_mutex);
            // Tasks not yet begun are dropped; one that is running is allowed to end.
            m_stopping = true;
            m_tasks.clear();
        }
        m_wake.notify_all();
        for (auto& thread : m_threads) {
            if (thread.get_id() == std::this_thread::get_id())
                thread.detach();
            else
                thread.join();
        }
    }

    // Threads are created on the first request, not with the pool, and their number only grows.
    void ensureThreads(std::size_t count)
    {
        std::lock_guard lock(m_mutex);
        while (m_threads.size() < count)
            m_threads.emplace_back([this] { work(); });
    }

    void async(Task task) override
    {
        {
            std::lock_guard lock(m_mutex);
            if (m_stopping)
                return;
            m_tasks.push_back(std::move(task));
        }
        m_wake.notify_one();
    }
    // Operations never ask for delays; a delayed task waits on its own thread.
    void asyncAfter(Duration delay, Task task) override
    {
        async([delay, task = std::move(task)] {
            std::this_thread::sleep_for(delay);
            task();
        });
    }

private:
    void work()
    {
        std::unique_lock lock(m_mutex);
        while (true) {
            // The condition is tested under the mutex, so a wake-up without work just waits again,
            // and a task queued before the wait began is still seen.
            m_wake.wait(lock, [&] { return m_stopping || !m_tasks.empty(); });
            if (m_stopping)
                return;
            Task task = std::move(m_tasks.front());
            m_tasks.pop_front();
            lock.unlock();
            task();
            // Releases what the task captured before the mutex is taken again, so destructors of
            // captured objects do not run under it.
            task = nullptr;
            lock.lock();
        }
    }

    std::string m_name;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Task> m_tasks;
    std::vector<std::thread> m_threads;
    bool m_stopping = false;
};

}  // namespace

// ---- OperationQueue

struct OperationQueue::State {
    std::shared_ptr<Executor> runner;
    ThreadPool* pool = nullptr;  // the runner when the queue owns its threads
    mutable std::mutex mutex;
    std::condition_variable idle;
    std::vector<std::shared_ptr<Operation>> waiting;  // added, not started, in order of addition
    std::vector<std::shared_ptr<Operation>> active;   // handed to the runner, not finished
    // Counted from the moment an operation is chosen, not when a thread picks it up, so operations
    // queued in the runner also use up the width.
    std::size_t running = 0;
    // Threads between taking operations to start and handing them to the
    // runner: the destructor keeps the runner until they are through.
    std::size_t handingOver = 0;
    int width = 1;
    bool closed = false;
};

OperationQueue::OperationQueue(std::string name, int maxConcurrentOperationCount, std::shared_ptr<Executor> runner)
    : m_name(std::move(name)), m_state(std::make_shared<State>())
{
    // Zero or a negative count becomes 1; with a width of 0 nothing would ever start.
    m_state->width = std::max(1, maxConcurrentOperationCount);
    if (runner) {
        m_state->runner = std::move(runner);
    } else {
        auto pool = std::make_shared<ThreadPool>(m_name);
        m_state->pool = pool.get();
        m_state->runner = std::move(pool);
    }
}

// Waiting operations are dropped without being finished. With its own threads the queue waits for
// the operations already handed over; with a runner from outside it returns without waiting.
OperationQueue::~OperationQueue()
{
    std::unique_lock lock(m_state->mutex);
    m_state->closed = true;
    m_state->waiting.clear();
    if (m_state->pool) {
        m_state->idle.wait(lock, [&] { return m_state->running == 0 && m_state->handingOver == 0; });
        // Must come before the join, because a worker that has just finished an operation still
        // takes this mutex in dispatch().
        lock.unlock();
        m_state->runner.reset();  // joins the threads
    }
}

void OperationQueue::addOperation(std::shared_ptr<Operation> operation)
{
    {
        std::lock_guard lock(m_state->mutex);
        if (m_state->closed)
            return;
        m_state->waiting.push_back(std::move(operation));
    }
    dispatch(m_state);
}

std::shared_ptr<Operation> OperationQueue::addOperation(Task block)
{
    auto operation = std::make_shared<BlockOperation>(std::move(block));
    addOperation(operation);
    return operation;
}

void OperationQueue::cancelAllOperations()
{
    // Waiting and active operations are collected under the lock and cancelled outside it. Active
    // ones are included so that their code can notice the cancellation.
    std::vector<std::shared_ptr<Operation>> all;
    {
        std::lock_guard lock(m_state->mutex);
        all = m_state->waiting;
        all.insert(all.end(), m_state->active.begin(), m_state->active.end());
    }
    for (auto& operation : all)
        operation->cancel();
    // Cancelled operations are ready at once; let them finish.
    dispatch(m_state);
}

// Not to be called from an operation of this same queue: that operation counts as running, so the
// wait would not end.
void OperationQueue::waitUntilAllOperationsAreFinished()
{
    std::unique_lock lock(m_state->mutex);
    m_state->idle.wait(lock, [&] { return m_state->running == 0 && m_state->waiting.empty(); });
}

// Starts ready operations while there is room. Operations waiting on an
// unfinished dependency ask it to call back here when it finishes.
void OperationQueue::dispatch(const std::shared_ptr<State>& state)
{
    std::vector<std::shared_ptr<Operation>> toStart;
    std::vector<std::shared_ptr<Operation>> blockers;
    {
        std::lock_guard lock(state->mutex);
        if (state->closed)
            return;
        // An operation that is not ready is passed over, so later ready ones may start before it.
        // With width 2 and one running, the loop stops after taking one.
        for (auto it = state->waiting.begin();
             it != state->waiting.end() && state->running + toStart.size() < static_cast<std::size_t>(state->width);) {
            if ((*it)->isReady()) {
                toStart.push_back(std::move(*it));
                it = state->waiting.erase(it);
            } else {
                blockers.push_back(*it);
                ++it;
            }
        }
        // Room is reserved under the same lock that chose the operations, so two threads
        // dispatching at once cannot exceed the width together.
        state->running += toStart.size();
        if (!toStart.empty())
            ++state->handingOver;
        state->active.insert(state->active.end(), toStart.begin(), toStart.end());
        if (state->pool)
            state->pool->ensureThreads(static_cast<std::size_t>(state->width));
    }
    std::weak_ptr<State> weak = state;
    for (auto& blocked : blockers) {
        std::vector<std::shared_ptr<Operation>> dependencies;
        {
            std::lock_guard lock(blocked->m_mutex);
            // An operation can be found blocked by many dispatches, but one callback per
            // dependency is enough.
            if (blocked->m_dependenciesWatched)
                continue;
            blocked->m_dependenciesWatched = true;
            dependencies = blocked->m_dependencies;
        }
        for (auto& dependency : dependencies) {
            // A dependency that finished in the meantime calls back immediately, so dispatch() can
            // be entered again from here; the queue's mutex is free at this point.
            dependency->onFinish([weak] {
                if (auto s = weak.lock())
                    dispatch(s);
            });
        }
    }
    for (auto& operation : toStart) {
        state->runner->async([weak, operation] {
            operation->start();
            auto s = weak.lock();
            if (!s)
                return;
            {
                std::lock_guard lock(s->mutex);
                --s->running;
                std::erase(s->active, operation);
            }
            s->idle.notify_all();
            // The finished operation has left room, which the next waiting one can take.
            dispatch(s);
        });
    }
    if (!toStart.empty()) {
        {
            std::lock_guard lock(state->mutex);
            --state->handingOver;
        }
        // Wakes a destructor that waits for the hand-over to end, since the operations themselves
        // may have finished earlier.
        state->idle.notify_all();
    }
}

}  // namespace tdl::foundation
