/*
 * Runs posted tasks one at a time on a single worker thread, and supplies the steady system clock.
 * Immediate and delayed posts both become entries with a due time in a priority queue, and the
 * worker sleeps until the top one is due. The queue object and the worker share ownership of the
 * state, whose fields are guarded by its mutex once the thread runs.
 */
#include "foundation/SerialQueue.h"

#include <pthread.h>

namespace tdl::foundation {

namespace {

// Only remembers whether it was started; the interval and task given to makeTicker are dropped, so
// it never fires.
class SilentTicker final : public Ticker {
public:
    void start() override { m_active = true; }
    void stop() override { m_active = false; }
    bool isActive() const override { return m_active; }

private:
    bool m_active = false;
};

}  // namespace

std::unique_ptr<Ticker> Clock::makeTicker(Duration, Task)
{
    return std::make_unique<SilentTicker>();
}

TimePoint SystemClock::now() const
{
    return SteadyClock::now();
}
void SystemClock::sleepFor(Duration d)
{
    std::this_thread::sleep_for(d);
}

// Shared with the thread, so a detached thread never touches a destroyed queue.
struct SerialQueue::State {
    std::mutex mutex;
    std::condition_variable wake;
    std::priority_queue<Entry, std::vector<Entry>, Later> entries;
    std::uint64_t nextSequence = 0;
    bool stopping = false;
    std::thread::id threadId;
};

SerialQueue::SerialQueue(std::string name) : m_name(std::move(name)), m_state(std::make_shared<State>())
{
    m_thread = std::thread(&SerialQueue::run, m_state);
    // Thread names are limited to 15 bytes; the tail of a long name is the useful part.
    std::string shortName = m_name.size() > 15 ? m_name.substr(m_name.size() - 15) : m_name;
    pthread_setname_np(m_thread.native_handle(), shortName.c_str());
    std::lock_guard lock(m_state->mutex);
    m_state->threadId = m_thread.get_id();
}

SerialQueue::~SerialQueue()
{
    {
        std::lock_guard lock(m_state->mutex);
        m_state->stopping = true;
        // Entries that have not started are dropped, even those already due.
        m_state->entries = {};
    }
    m_state->wake.notify_all();
    // A task may destroy its own queue; a thread cannot join itself, so it is detached and run()
    // returns once that task ends.
    if (m_thread.get_id() == std::this_thread::get_id())
        m_thread.detach();
    else
        m_thread.join();
}

void SerialQueue::async(Task task)
{
    post(SteadyClock::now(), std::move(task));
}

void SerialQueue::asyncAfter(Duration delay, Task task)
{
    post(SteadyClock::now() + delay, std::move(task));
}

void SerialQueue::post(TimePoint due, Task task)
{
    {
        std::lock_guard lock(m_state->mutex);
        if (m_state->stopping)
            return;
        m_state->entries.push(Entry{due, m_state->nextSequence++, std::move(task)});
    }
    m_state->wake.notify_one();
}

void SerialQueue::sync(Task task)
{
    // Waiting here on the worker itself would never end, so the task runs at once, ahead of queued
    // entries.
    if (isCurrent()) {
        task();
        return;
    }
    std::mutex doneMutex;
    std::condition_variable doneSignal;
    bool done = false;
    async([&] {
        task();
        std::lock_guard lock(doneMutex);
        done = true;
        // Signalled under the lock, so the waiter cannot return and destroy these locals while
        // they are still in use.
        doneSignal.notify_one();
    });
    std::unique_lock lock(doneMutex);
    doneSignal.wait(lock, [&] { return done; });
}

bool SerialQueue::isCurrent() const
{
    std::lock_guard lock(m_state->mutex);
    return m_state->threadId == std::this_thread::get_id();
}

void SerialQueue::run(std::shared_ptr<State> state)
{
    std::unique_lock lock(state->mutex);
    while (true) {
        if (state->stopping)
            return;
        if (state->entries.empty()) {
            state->wake.wait(lock);
            // Looks again from the top, since a wake may be spurious, a stop or a new entry.
            continue;
        }
        const TimePoint due = state->entries.top().due;
        if (due > SteadyClock::now()) {
            state->wake.wait_until(lock, due);
            continue;
        }
        // top() is const; only the task is moved out, leaving the due time and sequence intact for
        // pop().
        Task task = std::move(const_cast<Entry&>(state->entries.top()).task);
        state->entries.pop();
        // Unlocked so that the task can itself post or call isCurrent(), which take this mutex.
        lock.unlock();
        task();
        task = nullptr;  // release what the task captured outside the lock
        lock.lock();
    }
}

}  // namespace tdl::foundation
