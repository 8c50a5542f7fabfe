#pragma once

#include "foundation/Executor.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace tdl::foundation {

// A clock that moves only when told to. Used with ManualExecutor so that
// "0.1 s after a change" is an exact, sleep-free test.
class FakeClock final : public Clock {
public:
    TimePoint now() const override;
    // Sleeping on a fake clock advances it.
    void sleepFor(Duration d) override { advance(d); }
    void advance(Duration d);
    void set(TimePoint t);

    // A ticker that ticks only when the test calls tick().
    std::unique_ptr<Ticker> makeTicker(Duration interval, Task tick) override;
    // Runs the block of every started ticker once, on the calling thread, in
    // the order they were made; returns how many ticked.
    std::size_t tick();
    // How many tickers of this clock are started.
    std::size_t activeTickerCount() const;

private:
    struct TickerState;
    class ManualTicker;
    mutable std::mutex m_mutex;
    TimePoint m_now{};
    // Under m_mutex; a ticker takes its state out as it goes.
    std::vector<std::shared_ptr<TickerState>> m_tickers;
};

// A serial executor that runs nothing by itself: tests drain it with
// runUntilIdle() and move its fake clock with advanceBy(). Tasks may be posted
// from any thread; they run on the thread that drains.
class ManualExecutor final : public SerialExecutor {
public:
    explicit ManualExecutor(std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>());

    void async(Task task) override;
    void asyncAfter(Duration delay, Task task) override;
    // Runs the task inline, as a queue entered for a lock would.
    void sync(Task task) override;
    bool isCurrent() const override;

    // Runs every task that is due now, including ones those tasks post; returns how many ran.
    std::size_t runUntilIdle();
    // Moves the clock forward by `d`, running each delayed task at its due time, in order.
    std::size_t advanceBy(Duration d);
    // Runs the first task due now, if any, and not the ones it posts; true when one ran.
    bool runNext() { return runOne(m_clock->now()); }
    // Tasks waiting (due or not).
    std::size_t pendingCount() const;

    const std::shared_ptr<FakeClock>& clock() const { return m_clock; }

private:
    struct Entry {
        TimePoint due;
        std::uint64_t sequence;
        Task task;
    };
    bool runOne(TimePoint limit);

    std::shared_ptr<FakeClock> m_clock;
    mutable std::mutex m_mutex;
    std::vector<Entry> m_entries;
    std::uint64_t m_nextSequence = 0;
    std::thread::id m_runner;
    int m_depth = 0;
};

}  // namespace tdl::foundation
