/*
 * Gives tests control over time: a clock that stands still until it is moved, and an executor that
 * keeps its tasks in a list until it is drained. The executor reads the due times of its tasks
 * from that clock and moves the clock itself in advanceBy(). Clock and executor each have their
 * own mutex, and blocks and tasks run with neither held, so they may post, start, stop or read the
 * time.
 */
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

// Shared between the clock's list and the ticker object, so that tick() can still hold a state
// whose ticker is deleted meanwhile.
struct FakeClock::TickerState {
    Task tick;
    bool active = false;  // under the clock's mutex
};

class FakeClock::ManualTicker final : public Ticker {
public:
    ManualTicker(FakeClock& clock, std::shared_ptr<TickerState> state) : m_clock(clock), m_state(std::move(state)) {}
    // Taking the state off the list is what tells a tick() in progress to skip this ticker.
    ~ManualTicker() override
    {
        std::lock_guard lock(m_clock.m_mutex);
        auto& tickers = m_clock.m_tickers;
        tickers.erase(std::remove(tickers.begin(), tickers.end(), m_state), tickers.end());
    }
    void start() override { setActive(true); }
    void stop() override { setActive(false); }
    bool isActive() const override
    {
        std::lock_guard lock(m_clock.m_mutex);
        return m_state->active;
    }

private:
    void setActive(bool active)
    {
        std::lock_guard lock(m_clock.m_mutex);
        m_state->active = active;
    }
    // The clock outlives its tickers (the widgets that hold them hold the clock).
    FakeClock& m_clock;
    std::shared_ptr<TickerState> m_state;
};

// The interval is ignored, and the new ticker is inactive until start() is called.
std::unique_ptr<Ticker> FakeClock::makeTicker(Duration, Task tick)
{
    auto state = std::make_shared<TickerState>();
    state->tick = std::move(tick);
    std::lock_guard lock(m_mutex);
    m_tickers.push_back(state);
    return std::make_unique<ManualTicker>(*this, std::move(state));
}

// Works on a copy of the started tickers, so one started or made during the round waits for the
// next call.
std::size_t FakeClock::tick()
{
    std::vector<std::shared_ptr<TickerState>> due;
    {
        std::lock_guard lock(m_mutex);
        for (const auto& state : m_tickers)
            if (state->active)
                due.push_back(state);
    }
    std::size_t ticked = 0;
    for (const auto& state : due) {
        {
            // A tick may stop or delete a ticker that is still to come.
            std::lock_guard lock(m_mutex);
            if (!state->active || std::find(m_tickers.begin(), m_tickers.end(), state) == m_tickers.end())
                continue;
        }
        state->tick();
        ++ticked;
    }
    return ticked;
}

std::size_t FakeClock::activeTickerCount() const
{
    std::lock_guard lock(m_mutex);
    return static_cast<std::size_t>(
        std::count_if(m_tickers.begin(), m_tickers.end(), [](const auto& state) { return state->active; }));
}

ManualExecutor::ManualExecutor(std::shared_ptr<FakeClock> clock) : m_clock(std::move(clock))
{}

void ManualExecutor::async(Task task)
{
    asyncAfter(Duration::zero(), std::move(task));
}

// A negative delay counts as zero. The due time is fixed on posting, so later moves of the clock
// do not shift it.
void ManualExecutor::asyncAfter(Duration delay, Task task)
{
    const TimePoint due = m_clock->now() + std::max(delay, Duration::zero());
    std::lock_guard lock(m_mutex);
    m_entries.push_back(Entry{due, m_nextSequence++, std::move(task)});
}

// The depth counts nested calls, so isCurrent() stays true after an inner sync() returns and until
// the outermost one ends.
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

// Takes the entry with the earliest due time, and the first posted among equals. It leaves the
// list before it runs, so a task that drains the executor again does not meet itself.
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

// With a task due at 1 s, advancing from 0 by 3 s runs it with the clock at 1 s; if it posts
// another with a delay of 1 s, that one runs at 2 s. The clock ends at 3 s.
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
        // A task posted meanwhile may already be due, and the clock is not turned back for it.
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
