#include "foundation/ManualExecutor.h"

#include <algorithm>

namespace tdl::foundation {

TimePoint FakeClock::now() const
{
    std::lock_guard lock(m_mutex);
    return m_now;
}

void FakeClock::advance(Duration d)
{
    std::lock_guard lock(m_mutex);
    m_now += d;
}

void FakeClock::set(TimePoint t)
{
    std::lock_guard lock(m_mutex);
    m_now = t;
}

ManualExecutor::ManualExecutor(std::shared_ptr<FakeClock> clock) : m_clock(std::move(clock))
{}

void ManualExecutor::async(Task task)
{
    asyncAfter(Duration::zero(), std::move(task));
}

void ManualExecutor::asyncAfter(Duration delay, Task task)
{
    const TimePoint due = m_clock->now() + std::max(delay, Duration::zero());
    std::lock_guard lock(m_mutex);
    m_entries.push_back(Entry{due, m_nextSequence++, std::move(task)});
}

void ManualExecutor::sync(Task task)
{
    {
        std::lock_guard lock(m_mutex);
        ++m_depth;
        m_runner = std::this_thread::get_id();
    }
    task();
    std::lock_guard lock(m_mutex);
    if (--m_depth == 0)
        m_runner = {};
}

bool ManualExecutor::isCurrent() const
{
    std::lock_guard lock(m_mutex);
    return m_depth > 0 && m_runner == std::this_thread::get_id();
}

bool ManualExecutor::runOne(TimePoint limit)
{
    Task task;
    {
        std::lock_guard lock(m_mutex);
        auto earliest = std::min_element(m_entries.begin(), m_entries.end(), [](const Entry& a, const Entry& b) {
            return a.due != b.due ? a.due < b.due : a.sequence < b.sequence;
        });
        if (earliest == m_entries.end() || earliest->due > limit)
            return false;
        task = std::move(earliest->task);
        m_entries.erase(earliest);
    }
    sync(std::move(task));
    return true;
}

std::size_t ManualExecutor::runUntilIdle()
{
    std::size_t count = 0;
    while (runOne(m_clock->now()))
        ++count;
    return count;
}

std::size_t ManualExecutor::advanceBy(Duration d)
{
    const TimePoint target = m_clock->now() + d;
    std::size_t count = runUntilIdle();
    while (true) {
        TimePoint next;
        {
            std::lock_guard lock(m_mutex);
            auto earliest = std::min_element(m_entries.begin(), m_entries.end(),
                                             [](const Entry& a, const Entry& b) { return a.due < b.due; });
            if (earliest == m_entries.end() || earliest->due > target)
                break;
            next = earliest->due;
        }
        if (next > m_clock->now())
            m_clock->set(next);
        count += runUntilIdle();
    }
    m_clock->set(target);
    return count + runUntilIdle();
}

std::size_t ManualExecutor::pendingCount() const
{
    std::lock_guard lock(m_mutex);
    return m_entries.size();
}

}  // namespace tdl::foundation
